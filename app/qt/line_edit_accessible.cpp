// SPDX-License-Identifier: Apache-2.0
// The accessible object is built on QLineEdit's public interface alone:
// offsets are in UTF-16 units of text(), as Qt's own counts them, and a
// character's rectangle is measured from the caret's, so that it follows
// the text as the box scrolls.
#include "line_edit_accessible.hpp"

#include <QAccessibleWidget>
#include <QLineEdit>

namespace dictionary {

namespace {

// Gives assistive technology its view of a QLineEdit through one object that serves as widget,
// text and editable text interface. MakeLineEditsWholeTextAccessible registers the factory
// MakeAccessible with Qt, which calls it when a widget's accessible object is first needed. The
// object stores no text, caret or selection: its methods read and change the line edit directly.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
 public:
  explicit LineEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

  QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The casts matter: with several base classes each lies at its own address, and the caller
    // turns the void pointer straight back into the interface type it asked for.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text type) const override {
    // In any echo mode but Normal the value is empty, so a password is not read out;
    // text(startOffset, endOffset) keeps the same rule.
    if (type == QAccessible::Value) return Edit()->echoMode() == QLineEdit::Normal ? Edit()->text() : QString();
    return QAccessibleWidget::text(type);
  }
  void setText(QAccessible::Text type, const QString& text) override {
    if (type == QAccessible::Value) {
      Edit()->setText(text);
    } else {
      QAccessibleWidget::setText(type, text);
    }
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Edit()->isReadOnly();
    state.readOnly = Edit()->isReadOnly();
    state.selectableText = true;
    state.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
    return state;
  }

  // QAccessibleTextInterface.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, so only index 0 can have offsets; otherwise both stay
    // 0.
    if (selectionIndex != 0 || !Edit()->hasSelectedText()) return;
    *startOffset = Edit()->selectionStart();
    *endOffset = Edit()->selectionEnd();
  }
  int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0) Edit()->deselect();
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    // QLineEdit takes a start and a length, not an end: offsets 2 and 5 become setSelection(2, 3).
    if (selectionIndex == 0) Edit()->setSelection(startOffset, endOffset - startOffset);
  }
  int cursorPosition() const override { return Edit()->cursorPosition(); }
  void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
  QString text(int startOffset, int endOffset) const override {
    if (startOffset > endOffset || Edit()->echoMode() != QLineEdit::Normal) return {};
    return Edit()->text().mid(startOffset, endOffset - startOffset);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    // Qt's default implementation finds the boundaries in the string that text(startOffset,
    // endOffset) returns; Offset must first replace the caret's special value with a real
    // position.
    return QAccessibleTextInterface::textBeforeOffset(Offset(offset), type, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    return QAccessibleTextInterface::textAfterOffset(Offset(offset), type, start, end);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    return QAccessibleTextInterface::textAtOffset(Offset(offset), type, start, end);
  }
  int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
  QRect characterRect(int offset) const override {
    // The displayed text is measured, not text(), so that widths match what is drawn when the echo
    // mode masks characters.
    const QString text = Edit()->displayText();
    if (offset < 0 || offset >= text.size()) return {};
    const QFontMetrics metrics = Edit()->fontMetrics();
    const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The caret's x, plus the width of the text before offset, less the width of the text before
    // the caret. With characters 8 pixels wide and the caret at position 5 with x 50, offset 2
    // gives 50 + 16 - 40 = 26.
    const int x = caret.x() + metrics.horizontalAdvance(text.left(offset)) -
                  metrics.horizontalAdvance(text.left(Edit()->cursorPosition()));
    const QRect character(x, caret.y(), metrics.horizontalAdvance(text.mid(offset, 1)), caret.height());
    return QRect(Edit()->mapToGlobal(character.topLeft()), character.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = Edit()->mapFromGlobal(point);
    return Edit()->rect().contains(local) ? Edit()->cursorPositionAt(local) : -1;
  }
  // QLineEdit keeps its caret in view, so moving the caret to the end of the substring does the
  // scrolling.
  void scrollToSubstring(int, int endIndex) override { Edit()->setCursorPosition(endIndex); }
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

  // QAccessibleEditableTextInterface.
  void deleteText(int startOffset, int endOffset) override {
    // QString::remove takes a count, so offsets 2 and 5 remove three units. The edit is made on a
    // copy of the text, which then replaces the whole.
    Edit()->setText(Edit()->text().remove(startOffset, endOffset - startOffset));
  }
  void insertText(int offset, const QString& text) override { Edit()->setText(Edit()->text().insert(offset, text)); }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    Edit()->setText(Edit()->text().replace(startOffset, endOffset - startOffset, text));
  }

 private:
  // Offset -2 stands for the caret's.
  int Offset(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

QAccessibleInterface* MakeAccessible(const QString& className, QObject* object) {
  // Qt offers the object's own class name first and then those of its base classes, so subclasses
  // of QLineEdit are served too. Null leaves the object to other factories.
  if (className != QLatin1String("QLineEdit")) return nullptr;
  return new LineEditAccessible(static_cast<QLineEdit*>(object));
}

}  // namespace

void MakeLineEditsWholeTextAccessible() {
  // The static's initialiser runs on the first call only, which keeps the factory from being
  // installed twice; the comma expression supplies a value because installFactory returns none.
  [[maybe_unused]] static const bool installed = (QAccessible::installFactory(&MakeAccessible), true);
}

}  // namespace dictionary
