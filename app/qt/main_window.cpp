// SPDX-License-Identifier: Apache-2.0
// The window is built in the fixed creation order (banner, entry pane,
// search frame, exit button, search box, search label, initials option,
// meaning option, result list, site link); that order is also the stacking
// order. Tab runs through the focusable controls in that order, and from no
// focus it starts at the entry pane. Window texts are GBK bytes converted
// once here. The search box passes the keys that move through the hits on
// as events of its own; the list and the entry pane show their text at the
// user's zoom of the interface font. F6 goes to the entry pane and back
// without touching the Tab order, and each action's note shows over the
// pane's lower edge.
#include "main_window.hpp"

#include <QAccessibleWidget>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "action_note.hpp"
#include "app/companion_texts.hpp"
#include "app/entry_pane_edit.hpp"
#include "app/event_loop.hpp"
#include "app/key_map.hpp"
#include "app/text_zoom.hpp"
#include "app/text_zoom_store.hpp"
#include "app/window_layout.hpp"
#include "app/window_placement.hpp"
#include "app/window_texts.hpp"
#include "banner.hpp"
#include "focus_heard_first.hpp"
#include "gbk_text.hpp"
#include "key_press.hpp"
#include "line_edit_accessible.hpp"
#include "lists_window.hpp"
#include "message_box.hpp"
#include "result_list.hpp"
#include "result_model.hpp"
#include "search_box.hpp"
#include "site_link.hpp"

namespace dictionary {

namespace {

using namespace window_texts;

// The control's rectangle of the shared layout at zoom percent, in Qt's
// device-independent pixels (Qt scales them by the screen's device pixel
// ratio).
QRect Geometry(Control control, int32_t percent = kNormalZoom) {
  const LayoutRect place = ScaleToDpi(PlaceOf(control), ZoomedDpi(kLayoutDotsPerInch, percent));
  return QRect(place.x, place.y, place.width, place.height);
}

// To assistive technology the window is a window (a frame, named by its
// title), not the plain widget area Qt takes a bare top-level widget for.
QAccessibleInterface* MakeWindowAccessible(const QString& className, QObject* object) {
  // Qt asks the factory about objects of other classes too; nullptr leaves those to Qt's own
  // interfaces.
  if (className != QLatin1String(MainWindow::staticMetaObject.className())) return nullptr;
  return new QAccessibleWidget(static_cast<MainWindow*>(object), QAccessible::Window);
}

// The event that PostListsDone posts to the window from the lists' thread.
QEvent::Type ListsDoneEvent() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

}  // namespace

MainWindow::MainWindow(const QFont& font, const QImage& banner)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      font_(font) {
  [[maybe_unused]] static const bool accessible = (QAccessible::installFactory(&MakeWindowAccessible), true);
  MakeLineEditsWholeTextAccessible();
  setWindowTitle(FromGbk(kTitle));
  setFixedSize(kClientWidth, kClientHeight);
  move(kWindowCorner.x, kWindowCorner.y);

  banner_ = new QLabel(this);
  banner_->setGeometry(Geometry(kBanner));
  banner_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  bannerImage_ = banner;

  entryPane_ = new QPlainTextEdit(this);
  entryPane_->setGeometry(Geometry(kEntryPane));
  entryPane_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  entryPane_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  entryPane_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  entryPane_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  entryPane_->setTabChangesFocus(true);

  searchFrame_ = new QGroupBox(this);
  searchFrame_->setGeometry(Geometry(kSearchFrame));

  exitButton_ = new QPushButton(FromGbk(kExitText), this);
  exitButton_->setGeometry(Geometry(kExitButton));
  exitButton_->setFlat(true);
  exitButton_->setStyleSheet(QStringLiteral(  // flat: one thin border, no bevel
      "QPushButton { border: 1px solid palette(shadow); background: palette(button); }"
      "QPushButton:focus { border-color: palette(highlight); }"
      "QPushButton:pressed { background: palette(mid); }"));
  exitButton_->setAutoDefault(false);

  searchBox_ = new SearchBox(this);
  searchBox_->setGeometry(Geometry(kSearchBox));

  searchLabel_ = new QLabel(FromGbk(kSearchText), this);
  searchLabel_->setGeometry(Geometry(kSearchLabel));
  searchLabel_->setAlignment(Qt::AlignRight | Qt::AlignTop);

  initialsOption_ = new QRadioButton(FromGbk(kInitialsText), this);
  initialsOption_->setGeometry(Geometry(kInitialsOption));
  initialsOption_->setChecked(true);

  meaningOption_ = new QRadioButton(FromGbk(kMeaningText), this);
  meaningOption_->setGeometry(Geometry(kMeaningOption));

  results_ = new ResultModel(this);
  resultList_ = new ResultList(this);
  resultList_->setGeometry(Geometry(kResultList));
  resultList_->setModel(results_);

  siteLink_ = new SiteLink(FromGbk(kSiteLinkText), this);
  siteLink_->setGeometry(Geometry(kSiteLink));

  ShowZoom(FitZoom(LoadTextZoom()));

  // What a screen reader says for each control that shows no text of its own.
  banner_->setAccessibleName(FromGbk(kBannerName));
  entryPane_->setAccessibleName(FromGbk(kEntryPaneName));
  searchBox_->setAccessibleName(FromGbk(kSearchText));
  searchBox_->setAccessibleDescription(FromGbk(kSearchBoxDescription));
  resultList_->setAccessibleName(FromGbk(kResultListName));
  siteLink_->setAccessibleName(FromGbk(kSiteLinkText));
  siteLink_->setAccessibleDescription(FromGbk(SiteAddress()));

  // The window's keys (the text size's and the learner's companion's) work
  // anywhere in the window; Ctrl+wheel zooms over the list and the entry
  // pane.
  AddShortcuts(this, WindowKeys(), [this](const Event& event) { Queue(event); });
  resultList_->viewport()->installEventFilter(this);
  entryPane_->viewport()->installEventFilter(this);

  connect(exitButton_, &QPushButton::clicked, this, [this] { Queue(ControlEvent(kExitButton, kClicked)); });
  connect(searchBox_, &QLineEdit::textEdited, this, [this] { Queue(ControlEvent(kSearchBox, kTextChanged)); });
  connect(initialsOption_, &QRadioButton::clicked, this, [this] { Queue(ControlEvent(kInitialsOption, kClicked)); });
  connect(meaningOption_, &QRadioButton::clicked, this, [this] { Queue(ControlEvent(kMeaningOption, kClicked)); });
  connect(resultList_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!resultList_->SelectingQuietly()) Queue(ControlEvent(kResultList, kClicked));
  });
  connect(resultList_, &ResultList::ListEvent, this, [this](int32_t type) {
    Queue(ControlEvent(kResultList, type));
    // A release on an item is a click: the entry shown was chosen.
    if (type == kClicked) Queue(CompanionEvent(kEntryChosen));
  });
  connect(siteLink_, &SiteLink::Released, this, [this] { Queue(ControlEvent(kSiteLink, kClicked)); });
  banner_->installEventFilter(this);
  entryPane_->installEventFilter(this);
  searchBox_->installEventFilter(this);
  resultList_->installEventFilter(this);
  readTimer_ = new QTimer(this);
  readTimer_->setSingleShot(true);
  connect(readTimer_, &QTimer::timeout, this, [this] { Queue(CompanionEvent(kEntryStayed, readTimerNumber_)); });
  new FocusHeardFirst(searchBox_);
  new FocusHeardFirst(resultList_);

  // The learner's companion's right-click menu on the result list and the
  // entry pane, which the companion asks for once the click's own selection
  // is handled.
  for (QWidget* pane : {static_cast<QWidget*>(resultList_), static_cast<QWidget*>(entryPane_)}) {
    pane->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pane, &QWidget::customContextMenuRequested, this, [this, pane](const QPoint& at) {
      QWidget* target = pane == resultList_ ? resultList_->viewport() : entryPane_->viewport();
      menuPosition_ = target->mapToGlobal(at);
      Queue(CompanionEvent(kContextMenu, pane == resultList_ ? kResultList : kEntryPane));
    });
  }

  // No control has the focus at first: the window keeps it for itself.
  setFocus(Qt::OtherFocusReason);
}

MainWindow::~MainWindow() = default;

void MainWindow::KeepOnScreen() {
  // The frame is known once the window is shown: the zoom may fit no more.
  if (const int32_t fitting = FitZoom(zoom_); fitting != zoom_) ShowZoom(fitting);
  const QScreen* holder = screen();
  if (holder == nullptr) return;
  const QRect available = holder->availableGeometry();
  const QSize outer = frameGeometry().size();
  const ScreenPoint corner = WindowCorner(outer.width(), outer.height(),
                                          ScreenArea{available.x(), available.y(), available.width(), available.height()});
  if (frameGeometry().topLeft() != QPoint(corner.x, corner.y)) move(corner.x, corner.y);
}

int32_t MainWindow::FitZoom(int32_t percent) const {
  const QScreen* holder = screen();
  if (holder == nullptr) return BoundedZoom(percent);
  const QRect available = holder->availableGeometry();
  // Before the window is shown its frame counts as nothing.
  const QSize frame = frameGeometry().size() - geometry().size();
  return FittingZoom(percent, kLayoutDotsPerInch, frame.width(), frame.height(),
                     ScreenArea{available.x(), available.y(), available.width(), available.height()});
}

// The position in the array is the control's id, so the array must follow the order of the id
// constants. An id outside it gives nullptr.
QWidget* MainWindow::Control(int32_t control) const {
  const std::array<QWidget*, 10> controls = {entryPane_,     searchFrame_,   exitButton_, searchBox_, searchLabel_,
                                             initialsOption_, meaningOption_, resultList_, siteLink_,  banner_};
  return control >= 0 && control < static_cast<int32_t>(controls.size()) ? controls[static_cast<size_t>(control)]
                                                                          : nullptr;
}

// Looks at what is already queued and does not let Qt process waiting input.
bool MainWindow::HasEvent() const { return !events_.empty(); }

void MainWindow::PublishItems() {
  results_->Publish();
  resultList_->LayOutNow();
  if (noHitsHint_.ListShown(results_->Count())) ShowNote(kNoHitsText);
  resultList_->SetEmptyHint(noHitsHint_.Shown() ? FromGbk(kNoHitsText) : QString());
}

void MainWindow::RemoveAllItems() {
  noHitsHint_.ListEmptied(searchBox_->text().isEmpty());
  results_->RemoveAll();
  resultList_->ScrollToStart();
}

void MainWindow::AppendItem(std::string_view text) { results_->Append(text); }

void MainWindow::SetItemData(int32_t index, int32_t record) { results_->SetData(index, record); }

int32_t MainWindow::SelectedIndex() { return resultList_->SelectedRow(); }

int32_t MainWindow::ItemData(int32_t index) { return results_->Data(index); }

std::string MainWindow::SearchText() { return ToGbk(searchBox_->text()); }

void MainWindow::SetEntryText(std::string_view text) { entryPane_->setPlainText(FromGbk(text)); }

bool MainWindow::InitialsChecked() { return initialsOption_->isChecked(); }

int32_t MainWindow::ItemCount() { return results_->Count(); }

int32_t MainWindow::ItemsPerPage() { return resultList_->RowsPerPage(); }

// Rows appended since the last wait must reach the list first, or index could name a row it does
// not have yet.
void MainWindow::SelectItem(int32_t index) {
  PublishItems();
  resultList_->SelectRow(index);
}

// Queues no event, so the caller has to run the search itself, as ClearSearch does.
void MainWindow::SetSearchText(std::string_view text) { searchBox_->setText(FromGbk(text)); }

void MainWindow::CopyText(std::string_view text) { QGuiApplication::clipboard()->setText(FromGbk(text)); }

void MainWindow::ShowNote(std::string_view text) {
  if (note_ == nullptr) note_ = new ActionNote(entryPane_);
  note_->Show(FromGbk(text));
}

int32_t MainWindow::TextZoom() { return zoom_; }

void MainWindow::SetTextZoom(int32_t percent) {
  const int32_t fitting = FitZoom(percent);
  SaveTextZoom(fitting);
  ShowZoom(fitting);
  if (!isVisible()) return;
  // The window grows or shrinks from its top-left corner, kept inside the
  // screen's available area.
  const QScreen* holder = screen();
  if (holder == nullptr) return;
  const QRect available = holder->availableGeometry();
  const QRect outer = frameGeometry();
  const ScreenPoint corner = KeptInside(ScreenPoint{outer.x(), outer.y()}, outer.width(), outer.height(),
                                        ScreenArea{available.x(), available.y(), available.width(), available.height()});
  if (outer.topLeft() != QPoint(corner.x, corner.y)) move(corner.x, corner.y);
}

void MainWindow::ShowZoom(int32_t percent) {
  zoom_ = percent;
  const int32_t dpi = ZoomedDpi(kLayoutDotsPerInch, percent);
  setFixedSize(ScaleToDpi(kClientWidth, dpi), ScaleToDpi(kClientHeight, dpi));
  for (const ControlPlace& place : kControlPlaces) Control(place.control)->setGeometry(Geometry(place.control, percent));
  QFont zoomed = font_;
  if (font_.pixelSize() > 0) {
    zoomed.setPixelSize(std::max(1, font_.pixelSize() * percent / kNormalZoom));
  } else {
    zoomed.setPointSizeF(font_.pointSizeF() * percent / kNormalZoom);
  }
  for (int32_t control = kEntryPane; control <= kSiteLink; ++control) Control(control)->setFont(zoomed);
  ShowBanner(percent);
}

void MainWindow::ShowBanner(int32_t percent) {
  if (bannerImage_.isNull()) return;
  if (percent == kNormalZoom) {
    banner_->setPixmap(QPixmap::fromImage(bannerImage_));
    banner_->resize(bannerImage_.deviceIndependentSize().toSize());
    return;
  }
  // The sharper picture for the zoom's scale, drawn to the zoomed size in
  // the screen's own pixels.
  const qreal ratio = devicePixelRatioF();
  QImage picture = LoadBanner(ratio * percent / kNormalZoom);
  if (picture.isNull()) picture = bannerImage_;
  const QSize size = Geometry(kBanner, percent).size();
  picture = picture.scaled(size * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  picture.setDevicePixelRatio(ratio);
  banner_->setPixmap(QPixmap::fromImage(picture));
  banner_->resize(size);
}

// Joins Qt's signals to a program that asks for one event at a time. Qt's handlers only add to
// events_, and the caller acts on an event after this returns, outside any handler.
Event MainWindow::WaitEvent() {
  PublishItems();
  while (events_.empty()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // Takes the oldest event and leaves the rest, so events that came together are handed out in
  // order by later calls.
  const Event event = events_.front();
  events_.pop_front();
  return event;
}

void MainWindow::OpenUrl(std::string_view url) { QDesktopServices::openUrl(QUrl(FromGbk(url))); }

void MainWindow::CloseWindow() {
  // Has to be set before close(), which calls closeEvent at once and would be refused otherwise.
  closing_ = true;
  close();
}

void MainWindow::SwitchPane() {
  if (focusWidget() == entryPane_) {
    LeaveEntryPane();
    return;
  }
  paneOrigin_ = focusWidget();
  entryPane_->moveCursor(QTextCursor::Start);
  entryPane_->setFocus(Qt::ShortcutFocusReason);
}

void MainWindow::LeaveEntryPane() {
  const std::array<QWidget*, 5> origins = {exitButton_, searchBox_, initialsOption_, meaningOption_, resultList_};
  const bool known = std::find(origins.begin(), origins.end(), paneOrigin_) != origins.end();
  // Not a shortcut's focus, which would select the search box's text.
  (known ? paneOrigin_ : searchBox_)->setFocus(Qt::OtherFocusReason);
}

// Replaces Qt's own search for the next control, which is why it returns true in every case. The
// frame, the labels and the site link are not in the order.
bool MainWindow::focusNextPrevChild(bool next) {
  const std::array<QWidget*, 6> order = {entryPane_, exitButton_, searchBox_, initialsOption_, meaningOption_,
                                         resultList_};
  const int count = static_cast<int>(order.size());
  int at = -1;
  for (int i = 0; i < count; ++i) {
    if (order[static_cast<size_t>(i)] == focusWidget()) at = i;
  }
  // Adding count - 1 steps back without a negative remainder: from the first control, (0 + 5) % 6
  // = 5, the last. With the focus on none of the six, Tab goes to 0 and Shift+Tab to 5.
  const int target = at == -1 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
  order[static_cast<size_t>(target)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->accept();
    return;
  }
  // A close by the user is only a request: the window stays open until the program answers it with
  // CloseWindow.
  event->ignore();
  Queue(CloseRequest());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == resultList_->viewport() || watched == entryPane_->viewport()) {
    return event->type() == QEvent::Wheel && ZoomByWheel(static_cast<QWheelEvent*>(event));
  }
  if (watched == searchBox_ && event->type() == QEvent::KeyPress && SearchBoxKey(static_cast<QKeyEvent*>(event))) {
    return true;
  }
  if (watched == resultList_) {
    // The list's keys of the key map, which it has no other use for.
    const std::optional<Event> key =
        event->type() == QEvent::KeyPress ? ResultListKeyEvent(PressOf(static_cast<QKeyEvent*>(event))) : std::nullopt;
    if (key) Queue(*key);
    return key.has_value();
  }
  if (watched == entryPane_ && event->type() == QEvent::KeyPress) {
    const KeyPress press = PressOf(static_cast<QKeyEvent*>(event));
    if (const std::optional<int32_t> command = EntryPaneKeyCommand(press)) {
      EditEntryPane(*command);
      return true;
    }
    if (PaneKeyMove(press, true)) {
      LeaveEntryPane();
      return true;
    }
  }
  const int32_t control = watched == banner_ ? kBanner : watched == entryPane_ ? kEntryPane : kSearchBox;
  switch (event->type()) {
    case QEvent::MouseButtonRelease:
      if (control == kBanner) Queue(ControlEvent(kBanner, kClicked));
      break;
    case QEvent::FocusIn:
      // Reached any other way than by F6, the pane is left for the search box.
      if (control == kEntryPane && static_cast<QFocusEvent*>(event)->reason() != Qt::ShortcutFocusReason) {
        paneOrigin_ = nullptr;
      }
      if (control != kBanner) Queue(ControlEvent(control, kFocusGained));
      break;
    case QEvent::FocusOut:
      if (control != kBanner) Queue(ControlEvent(control, kFocusLost));
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

bool MainWindow::SearchBoxKey(const QKeyEvent* key) {
  const std::optional<Event> event = SearchBoxKeyEvent(PressOf(key));
  if (event) Queue(*event);
  return event.has_value();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // F6 from any control that has no use for it, or from no control.
  if (PaneKeyMove(PressOf(event), false)) {
    SwitchPane();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool MainWindow::ZoomByWheel(const QWheelEvent* wheel) {
  if (!(wheel->modifiers() & Qt::ControlModifier)) return false;
  for (const Event& step : wheelZoom_.Turn(wheel->angleDelta().y())) Queue(step);
  return true;
}

// Called from Qt's handlers, which run on the same thread as WaitEvent, so the queue needs no
// lock.
void MainWindow::Queue(const Event& event) { events_.push_back(event); }

// setChecked does not emit clicked, so no event follows and the results stay as they are until the
// caller searches again.
void MainWindow::SetSearchMode(bool initials) {
  (initials ? initialsOption_ : meaningOption_)->setChecked(true);
}

void MainWindow::SetShownFavourite(bool favourite) {
  entryPane_->setAccessibleDescription(favourite ? FromGbk(companion_texts::kFavouriteDescription) : QString());
}

void MainWindow::ShowContextMenu(int32_t, const std::vector<MenuItem>& items) {
  auto menu = std::make_unique<QMenu>(this);
  for (const MenuItem& item : items) {
    if (item.kind == 0) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(FromGbk(item.text), this, [this, kind = item.kind] {
      if (IsEditCommand(kind)) EditEntryPane(kind);
      else Queue(CompanionEvent(kind));
    });
    action->setEnabled(item.enabled);
    if (!item.shortcut.empty()) action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
  }
  shownMenu_ = menu.get();
  menu->exec(menuPosition_);
  shownMenu_ = nullptr;
}

EditState MainWindow::EntryPaneEditState() {
  return EditState{entryPane_->document()->isUndoAvailable(), entryPane_->textCursor().hasSelection(),
                   entryPane_->canPaste(), !entryPane_->document()->isEmpty()};
}

void MainWindow::EditEntryPane(int32_t command) {
  switch (command) {
    case kUndoEdit: entryPane_->undo(); break;
    case kCutEdit: entryPane_->cut(); break;
    case kCopyEdit: entryPane_->copy(); break;
    case kPasteEdit: entryPane_->paste(); break;
    case kDeleteEdit: entryPane_->textCursor().removeSelectedText(); break;
    case kSelectAllEdit: entryPane_->selectAll(); break;
    default: break;
  }
}

void MainWindow::OpenListsWindow() {
  // Made on first use and owned by this window through Qt's parent link. Closing it merely hides
  // it, so lists_ stays valid and a later call shows the same window again.
  if (lists_ == nullptr) lists_ = new ListsWindow(this, font_, [this](const Event& event) { Queue(event); });
  lists_->show();
  lists_->raise();
  lists_->activateWindow();
}

int32_t MainWindow::ListTab() { return lists_ == nullptr ? kFavouritesTab : lists_->Tab(); }

// Rows sent before the lists window exists are dropped, so OpenListsWindow has to come first and
// the rows after it.
void MainWindow::SetListRows(int32_t tab, const std::vector<std::string>& rows) {
  if (lists_ != nullptr) lists_->SetRows(tab, rows);
}

int32_t MainWindow::SelectedListRow() { return lists_ == nullptr ? -1 : lists_->SelectedRow(); }

ExportChoice MainWindow::AskExportFile(std::string_view suggested) {
  using namespace companion_texts;
  QWidget* owner = lists_ != nullptr && lists_->isVisible() ? static_cast<QWidget*>(lists_) : this;
  // The kind of card is the file type chosen in the dialog.
  const QString basic = FromGbk(kBasicCardText) + QStringLiteral(" (*.txt)");
  const QString cloze = FromGbk(kClozeCardText) + QStringLiteral(" (*.txt)");
  QString chosen = basic;
  const QString file = QFileDialog::getSaveFileName(owner, FromGbk(kExportButton),
                                                    QDir::home().filePath(FromGbk(suggested)),
                                                    basic + QStringLiteral(";;") + cloze, &chosen);
  if (file.isEmpty()) return ExportChoice{};
  return ExportChoice{QFile::encodeName(file).toStdString(), chosen == cloze ? AnkiCard::kCloze : AnkiCard::kBasic};
}

void MainWindow::ShowNotice(std::string_view title, std::string_view text) {
  ShowMessageBox(DbMessage{std::string(title), std::string(text), false});
}

bool MainWindow::Confirm(std::string_view title, std::string_view text, std::string_view yes) {
  QWidget* owner = lists_ != nullptr && lists_->isVisible() ? static_cast<QWidget*>(lists_) : this;
  QMessageBox box(QMessageBox::Question, FromGbk(title), FromGbk(text), QMessageBox::NoButton, owner);
  QPushButton* yesButton = box.addButton(FromGbk(yes), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(FromGbk(companion_texts::kCancelText), QMessageBox::RejectRole);
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  return box.clickedButton() == yesButton;
}

void MainWindow::StartReadTimer(int32_t milliseconds, int32_t number) {
  readTimerNumber_ = number;
  readTimer_->start(milliseconds);
}

void MainWindow::PostListsDone() { QCoreApplication::postEvent(this, new QEvent(ListsDoneEvent())); }

void MainWindow::customEvent(QEvent* event) {
  if (event->type() == ListsDoneEvent()) Queue(CompanionEvent(kListsDone));
}

}  // namespace dictionary
