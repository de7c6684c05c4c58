// SPDX-License-Identifier: Apache-2.0
// Each WM_GETOBJECT for the client area makes the standard object
// (CreateStdAccessibleObject) and hands out a wrapper over it, through
// LresultFromObject as the system expects; the wrapper answers the name,
// description, role and value of the control itself (CHILDID_SELF) and
// passes every other question, and every question about a child, to the
// standard object. The texts live in a window property of the control,
// where SetAccessibleDescription finds them, and are copied into each
// wrapper, which may outlive the control; a description set later reaches
// the wrappers made after it. Interface identifiers come from __uuidof:
// MinGW's import library for oleacc.dll resolves IID_IAccessible to
// something else.
#include "accessible_name.hpp"

#include <commctrl.h>
#include <oleacc.h>

#include <utility>

namespace dictionary {

namespace {

// Lets a window control answer accessibility clients with texts of its own. GiveAccessibleText
// puts a heap copy of the texts in a window property and then installs the subclass procedure
// AnswerWithText, which reads that copy at each request and deletes it when the window goes. Each
// request gets a new NamedAccessible, which lives by its reference count and not by the window. An
// answer is the control's own only when the question is about the control itself, or about a child
// that has a name here, and the text is not empty; otherwise the standard object is asked.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// Hands the text out as a new BSTR, which the caller must free. A null from SysAllocString means
// that memory ran out, since the source pointer is never null.
HRESULT Answer(const std::wstring& text, BSTR* out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = SysAllocString(text.c_str());
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The destructor is private, so the object can only be made with new and ended through Release.
class NamedAccessible final : public IAccessible {
 public:
  // Takes over the caller's reference to standard without an AddRef; the destructor gives it back.
  NamedAccessible(IAccessible* standard, AccessibleText text) : standard_(standard), text_(std::move(text)) {}
  // A copy would release the same standard object a second time.
  NamedAccessible(const NamedAccessible&) = delete;
  NamedAccessible& operator=(const NamedAccessible&) = delete;

  // IUnknown. Interfaces other than IAccessible's own (IEnumVARIANT for the
  // children, IOleWindow) are the standard object's.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (out == nullptr) return E_POINTER;
    // These three must lead back to this wrapper: a client that asked for IAccessible and got the
    // standard object's pointer would miss the control's own texts.
    if (IsEqualIID(id, __uuidof(IUnknown)) || IsEqualIID(id, __uuidof(IDispatch)) || IsEqualIID(id, __uuidof(IAccessible))) {
      *out = static_cast<IAccessible*>(this);
      // Every pointer handed out carries a reference that the client releases.
      AddRef();
      return S_OK;
    }
    return standard_->QueryInterface(id, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the member is gone once the object has deleted itself.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
    return standard_->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argument) override {
    return standard_->Invoke(member, id, locale, flags, parameters, result, exception, argument);
  }

  // IAccessible: the control's own texts and role.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (IsSelf(child)) return !text_.name.empty() ? Answer(text_.name, name) : standard_->get_accName(child, name);
    // Children are numbered from 1, so 0, the control itself, never gets here. childName may be
    // unset, and it declines a child by returning an empty string; both cases fall through to the
    // standard name.
    if (child.vt == VT_I4 && child.lVal > 0 && text_.childName) {
      const std::wstring childName = text_.childName(child.lVal);
      if (!childName.empty()) return Answer(childName, name);
    }
    return standard_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    // An empty text means "not given", so a control without a description keeps the standard one.
    return IsSelf(child) && !text_.description.empty() ? Answer(text_.description, description)
                                                       : standard_->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return IsSelf(child) && !text_.value.empty() ? Answer(text_.value, value) : standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    // Role 0 stands for no role of its own. This test comes before the null check, so the standard
    // object judges the pointer in the questions passed on to it.
    if (!IsSelf(child) || text_.role == 0) return standard_->get_accRole(child, role);
    if (role == nullptr) return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = text_.role;
    return S_OK;
  }

  // IAccessible: the rest, as the standard object answers.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return standard_->get_accChildCount(count); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    return standard_->get_accChild(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return standard_->get_accHelp(child, help); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return standard_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override { return standard_->accSelect(flags, child); }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
    return standard_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return standard_->accDoDefaultAction(child); }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return standard_->put_accName(child, name); }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  ~NamedAccessible() { standard_->Release(); }

  // Starts at 1 for the creator, who must call Release once; AnswerWithText does so after handing
  // the object over.
  LONG references_ = 1;
  IAccessible* standard_;
  // A copy of its own, so deleting the property's texts cannot leave the wrapper with a dangling
  // reference.
  const AccessibleText text_;
};

// The subclass that answers with a control's texts, and the window property
// that holds them.
constexpr UINT_PTR kTextSubclass = 0x4D534141;
constexpr const wchar_t* kTextProperty = L"ChengyuAccessibleText";

// Returns null for a control that was given no texts. The pointer still belongs to the window
// property and must not be deleted by the caller.
AccessibleText* TextOf(HWND control) { return static_cast<AccessibleText*>(GetPropW(control, kTextProperty)); }

LRESULT CALLBACK AnswerWithText(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
  // Object identifiers are signed 32-bit numbers and OBJID_CLIENT is negative. The cast drops the
  // upper half of a 64-bit lParam, which need not be sign-extended, so that the comparison holds.
  if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
    const AccessibleText* text = TextOf(control);
    IAccessible* standard = nullptr;
    // If the standard object cannot be made, the message goes on to DefSubclassProc like any
    // other.
    if (SUCCEEDED(CreateStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&standard)))) {
      // The wrapper now owns the reference in standard, so nothing here releases it.
      auto* named = new NamedAccessible(standard, *text);
      const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, named);
      // Drops the creator's reference. The object lives on through the references the system took,
      // or is deleted here if it took none.
      named->Release();
      return result;
    }
  }
  // The last message a window receives, so no request can need the texts after it. The message is
  // still passed on below for the control's own clean-up.
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(control, &AnswerWithText, id);
    // RemovePropW returns the stored pointer as it takes the property away, so the texts are freed
    // once and can no longer be found.
    delete static_cast<AccessibleText*>(RemovePropW(control, kTextProperty));
  }
  return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

// Returns true when the control answers with the texts; on false nothing is kept, and the control
// behaves as before.
bool GiveAccessibleText(HWND control, AccessibleText text) {
  auto* kept = new AccessibleText(std::move(text));
  if (!SetPropW(control, kTextProperty, kept)) {
    delete kept;
    return false;
  }
  // The property is set before the subclass is installed because AnswerWithText uses the texts
  // without a null check.
  if (SetWindowSubclass(control, &AnswerWithText, kTextSubclass, 0)) return true;
  delete static_cast<AccessibleText*>(RemovePropW(control, kTextProperty));
  return false;
}

void SetAccessibleDescription(HWND control, const std::wstring& description) {
  AccessibleText* text = TextOf(control);
  // An unchanged description raises no event, so clients are not told of a change that did not
  // happen.
  if (text == nullptr || text->description == description) return;
  text->description = description;
  // Sent after the new text is stored, so a client that asks again in reply is given a wrapper
  // with the new description.
  NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace dictionary
