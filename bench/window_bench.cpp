// SPDX-License-Identifier: Apache-2.0
// One keystroke in the dictionary's window, offscreen: from the key reaching
// the search box until the result list holds every hit and the window has
// painted it, as the user sees it. Run over the full idiom data set and over
// the same set copied ten times; the breakdown benchmarks time the search
// alone (engine and field reads) and the search with the list's conversion.
//
// A keystroke is timed on the thread's CPU clock, so that other processes on
// a shared machine do not count: the window does all its work on this one
// thread and waits for nothing, so on an idle machine that is its wall time.
// Its counters split it into the handlers (search and list filling) and the
// showing (the view's layout and the paint).
//
// Beside each keystroke, in the same iterations, its floors are timed: the
// engine's queries for the same text alone (the search into a view that
// drops its items); a bare QTableView, set up as the result list is but
// with Qt's own delegate and a model of ready-made strings, going from the
// rows listed before the key to the same rows the key lists, laid out and
// painted; and a bare line edit taking the same key, which no list spares
// the search box. The keystroke's ratio to the first two, and to all three,
// is what the window adds to the least that searching and showing cost. At
// the end the benchmark prints the ratios, and how a keystroke on ten copies
// compares with the same keystroke on the full data set plus the engine's
// extra scanning.
//
// The long keystroke types one more letter after 3,000 letters of pinyin.
// The pattern keystrokes (?心?意, 一*, *足) and the structure ABAC stand
// beside meaning 一, which they must not cost more than.
//
// The history benchmarks time the same keystroke, and an arrow key in the
// result list (which shows an entry), with the learner's companion attached
// as the program attaches it and without: the history is written by a thread
// of its own, so the window's thread must not be slower with it.
//
// ViewAlone times Qt's list view and a table view set up as the result list,
// with no dictionary code and rows that paint nothing, showing as many rows
// as the largest keystrokes list: what laying the rows out costs each view.
//
// The toned keystrokes type a tone number or a marked vowel after pinyin;
// the English keystroke types the last letter of an English word in the
// meaning search. Neither may cost more than the initials keystroke h.
//
// The database is built the way recorddb import-idioms --english builds
// data.vrn, from $CHENGYU_DATA/chinese-idioms-12976.txt with the English of
// $CHENGYU_DATA/cedict_ts.u8.
#include <benchmark/benchmark.h>

#include <QAbstractListModel>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QHeaderView>
#include <QListView>
#include <QTableView>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/companion.hpp"
#include "app/event_loop.hpp"
#include "app/search.hpp"
#include "banner.hpp"
#include "dropping_view.hpp"
#include "interface_font.hpp"
#include "main_window.hpp"
#include "tools/idiom_import.hpp"

namespace {

using dictionary::MainWindow;

// Makes the engine hold the full data set copied `copies` times; false when
// the data set cannot be read.
bool LoadDictionary(int copies) {
  static int loaded = 0;
  if (loaded == copies) return true;
  const char* folder = std::getenv("CHENGYU_DATA");
  if (folder == nullptr) return false;
  const std::string file = std::string(folder) + "/chinese-idioms-12976.txt";
  tools::IdiomRows rows = tools::ReadIdiomFile(file, std::nullopt);
  if (rows.entries.empty()) return false;
  tools::AddCedictEnglish(std::string(folder) + "/cedict_ts.u8", rows.entries);
  std::vector<tools::IdiomEntry> entries;
  for (int i = 0; i < copies; ++i) entries.insert(entries.end(), rows.entries.begin(), rows.entries.end());
  tools::BuildIdiomDatabase(entries, "");
  loaded = copies;
  return true;
}

MainWindow& Window() {
  static MainWindow* window = [] {
    auto* w = new MainWindow(dictionary::InterfaceFont(), dictionary::LoadBanner());
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowExposed(w)) std::fputs("window_bench: the window was not exposed\n", stderr);
    return w;
  }();
  return *window;
}

template <typename T>
T* Control(int32_t control) {
  return static_cast<T*>(Window().Control(control));
}

// Returns the CPU time this thread has used.
std::chrono::nanoseconds ThreadTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The companion that the events go to after their handlers; none while
// the history is off.
dictionary::Companion* attached = nullptr;

// A companion with its lists in a new folder of its own.
dictionary::Companion& History() {
  static std::string folder = [] {
    char pattern[] = "/tmp/chengyu-bench-XXXXXX";
    return std::string(mkdtemp(pattern));
  }();
  static dictionary::Companion companion(folder, 0, [] { Window().PostListsDone(); });
  return companion;
}

// Runs the handlers of every queued event, and the companion's.
void Handle() {
  MainWindow& window = Window();
  while (window.HasEvent()) {
    const dictionary::Event event = window.WaitEvent();
    dictionary::HandleEvent(window, event);
    if (attached != nullptr) attached->Handle(window, window, event);
  }
}

// Counts the paints of a viewport, so that a keystroke is known to end with
// its list painted once, as on screen.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* viewport) { viewport->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

// Lets Qt lay out and paint what changed, as the event loop does, until
// nothing more is painted: a list whose layout waits for a timer paints once
// more after it.
void Settle(const PaintCounter& paints) {
  for (int painted = -1; painted != paints.count;) {
    painted = paints.count;
    QCoreApplication::processEvents();
  }
}

PaintCounter& Paints() {
  static PaintCounter paints(Control<QAbstractItemView>(dictionary::kResultList)->viewport());
  return paints;
}

// Shows the items and lets Qt lay out and paint them.
void Paint() {
  Paints();
  Window().PublishItems();
  Settle(Paints());
}

// Types `last` into searchBox as the keyboard or an input method does.
void Type(const QString& last, QLineEdit* searchBox = Control<QLineEdit>(dictionary::kSearchBox)) {
  if (last.size() == 1 && last[0].unicode() < 0x80) {
    QTest::keyClick(searchBox, last[0].toLatin1());
    return;
  }
  QInputMethodEvent commit;
  commit.setCommitString(last);
  QApplication::sendEvent(searchBox, &commit);
}

struct KeyTimes {
  std::chrono::nanoseconds handled;  // from the key until the handlers are done
  std::chrono::nanoseconds shown;    // from then until the window is painted
};

// Types `last` and shows what it finds: the timed part of a keystroke, a
// function of its own so that a profiler can be set to count it alone.
[[gnu::noinline]] KeyTimes TypeAndShow(const QString& last) {
  const auto start = ThreadTime();
  Type(last);
  Handle();
  const auto handled = ThreadTime();
  Paint();
  return KeyTimes{handled - start, ThreadTime() - handled};
}

// Rows of ready-made strings, shown to the views at once.
class ReadyRows : public QAbstractListModel {
 public:
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    return role == Qt::DisplayRole && index.isValid() ? QVariant(rows_[index.row()]) : QVariant();
  }
  void Show(const QStringList& rows) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
  }

 private:
  QStringList rows_;
};

// The style's height for a row of Chinese in view's font.
int RowHeight(const QWidget& view) {
  QStyleOptionViewItem option;
  option.initFrom(&view);
  option.font = view.font();
  option.features = QStyleOptionViewItem::HasDisplay;
  option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  option.text = QStringLiteral(u"\u6210\u8BED");  // 成语
  return view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view).height();
}

// Sets view up as the result list is: one column as wide as the view,
// rows of a line of Chinese, whole rows selected, no grid, no headers.
void SetUpAsTheList(QTableView& view) {
  const auto* list = Control<QAbstractItemView>(dictionary::kResultList);
  view.setFont(list->font());
  view.setSelectionBehavior(QAbstractItemView::SelectRows);
  view.setSelectionMode(QAbstractItemView::SingleSelection);
  view.setShowGrid(false);
  view.setWordWrap(false);
  view.setTextElideMode(Qt::ElideNone);
  view.horizontalHeader()->hide();
  view.horizontalHeader()->setStretchLastSection(true);
  view.verticalHeader()->hide();
  view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view.verticalHeader()->setMinimumSectionSize(1);
  view.verticalHeader()->setDefaultSectionSize(RowHeight(view));
  view.resize(list->size());
}

// The bare view: a table view set up as the result list, showing ready-made
// strings with Qt's own delegate.
struct BareView {
  BareView() {
    SetUpAsTheList(view);
    view.setModel(&rows);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) std::fputs("window_bench: the bare view was not exposed\n", stderr);
  }
  QTableView view;
  ReadyRows rows;
  PaintCounter paints{view.viewport()};
};

BareView& Bare() {
  static auto* bare = new BareView;  // kept, as the window is, past the application's end
  return *bare;
}

// A bare line edit of the search box's size and font: what taking a key
// and drawing the text costs any search box.
struct BareSearchBox {
  BareSearchBox() {
    const auto* searchBox = Control<QLineEdit>(dictionary::kSearchBox);
    box.setFont(searchBox->font());
    box.resize(searchBox->size());
    box.show();
    if (!QTest::qWaitForWindowExposed(&box)) std::fputs("window_bench: the bare search box was not exposed\n", stderr);
  }
  QLineEdit box;
  PaintCounter paints{&box};
};

// Types last into box and lets it paint; returns the CPU time. The timed
// part of the bare line edit's floor, a function of its own for a profiler,
// as are the other floors' below.
[[gnu::noinline]] std::chrono::nanoseconds TypeAndSettle(QLineEdit* box, const PaintCounter& paints,
                                                         const QString& last) {
  const auto start = ThreadTime();
  Type(last, box);
  Settle(paints);
  return ThreadTime() - start;
}

// Shows typed in the bare search box, then types last; returns the CPU
// time of the key and the paint after it.
std::chrono::nanoseconds TypeIntoBareBox(const QString& typed, const QString& last) {
  static auto* bare = new BareSearchBox;
  bare->box.setText(typed);
  Settle(bare->paints);
  return TypeAndSettle(&bare->box, bare->paints, last);
}

// Shows rows in the bare view, laid out and painted.
void ShowInBare(const QStringList& rows) {
  Bare().rows.Show(rows);
  Settle(Bare().paints);
}

// Shows rows in the bare view; returns the CPU time.
[[gnu::noinline]] std::chrono::nanoseconds ShowBare(const QStringList& rows) {
  const auto start = ThreadTime();
  ShowInBare(rows);
  return ThreadTime() - start;
}

// Runs the engine's queries for view's text alone; returns the CPU time.
[[gnu::noinline]] std::chrono::nanoseconds SearchAlone(bench::DroppingView& view) {
  const auto start = ThreadTime();
  dictionary::RunSearch(view);
  return ThreadTime() - start;
}

// The rows the result list shows now.
QStringList ListedRows() {
  const QAbstractItemModel* model = Control<QAbstractItemView>(dictionary::kResultList)->model();
  QStringList rows;
  for (int row = 0; row < model->rowCount(); ++row) rows.push_back(model->index(row, 0).data().toString());
  return rows;
}

// One keystroke's mean times over the iterations of its last run, in ms.
struct KeystrokeCosts {
  int items = 0;
  double keystroke = 0;
  double engine = 0;    // the engine's queries alone
  double bareView = 0;  // the bare view showing the same rows
  double bareBox = 0;   // a bare line edit taking the same key
  double Ratio() const { return keystroke / (engine + bareView); }
  double RatioWithBox() const { return keystroke / (engine + bareView + bareBox); }
};

// By keystroke label and number of copies, in the order first run.
std::vector<std::pair<std::string, int>> timedKeys;
std::map<std::pair<std::string, int>, KeystrokeCosts> keystrokeCosts;

// Sets up the window with `typed` in the search box and its hits listed,
// then times typing `last`; and, beside it, the engine's queries for the
// text typed, the bare view showing the rows listed and the bare line edit
// taking the key.
void Keystroke(benchmark::State& state, const char* label, bool initials, const char* typedUtf8, const char* lastUtf8) {
  const int copies = static_cast<int>(state.range(0));
  if (!LoadDictionary(copies)) return state.SkipWithError("set CHENGYU_DATA to the folder of the idiom data");
  MainWindow& window = Window();
  Control<QRadioButton>(initials ? dictionary::kInitialsOption : dictionary::kMeaningOption)->setChecked(true);
  auto* searchBox = Control<QLineEdit>(dictionary::kSearchBox);
  const QString typed = QString::fromUtf8(typedUtf8);
  const QString last = QString::fromUtf8(lastUtf8);
  searchBox->setFocus();
  bench::DroppingView engineOnly;
  engineOnly.initials = initials;
  QStringList before, after;
  int rows = 0;
  int paints = 0;
  std::chrono::duration<double, std::milli> handling{0}, showing{0}, engine{0}, bare{0}, bareBox{0};
  for (auto _ : state) {
    searchBox->setText(typed);
    dictionary::RunSearch(window);
    Paint();
    if (before.isEmpty() && after.isEmpty()) before = ListedRows();
    const int paintsBefore = Paints().count;
    const KeyTimes times = TypeAndShow(last);
    state.SetIterationTime(std::chrono::duration<double>(times.handled + times.shown).count());
    handling += times.handled;
    showing += times.shown;
    paints += Paints().count - paintsBefore;
    if (engineOnly.text.empty()) {
      after = ListedRows();
      rows = static_cast<int>(after.size());
      engineOnly.text = window.SearchText();
    }
    engine += SearchAlone(engineOnly);
    ShowInBare(before);
    bare += ShowBare(after);
    bareBox += TypeIntoBareBox(typed, last);
  }
  state.counters["items"] = rows;
  state.counters["list_paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
  state.counters["handle_ms"] = benchmark::Counter(handling.count(), benchmark::Counter::kAvgIterations);
  state.counters["show_ms"] = benchmark::Counter(showing.count(), benchmark::Counter::kAvgIterations);
  state.counters["engine_ms"] = benchmark::Counter(engine.count(), benchmark::Counter::kAvgIterations);
  state.counters["bare_view_ms"] = benchmark::Counter(bare.count(), benchmark::Counter::kAvgIterations);
  state.counters["bare_box_ms"] = benchmark::Counter(bareBox.count(), benchmark::Counter::kAvgIterations);
  const double runs = std::max<double>(1, static_cast<double>(state.iterations()));
  const KeystrokeCosts costs{rows, (handling + showing).count() / runs, engine.count() / runs, bare.count() / runs,
                             bareBox.count() / runs};
  state.counters["ratio"] = costs.Ratio();
  const auto key = std::make_pair(std::string(label), copies);
  if (!keystrokeCosts.count(key)) timedKeys.push_back(key);
  keystrokeCosts[key] = costs;
}

// Prints each keystroke's ratio to its floors, and each keystroke on ten
// copies against the same on the full data plus the engine's extra time.
void PrintRatios() {
  std::printf("\n| keystroke | copies | items | ms | engine ms | bare view ms | bare box ms |"
              " keystroke / (engine + bare view) | / (engine + bare view + bare box) |\n"
              "|---|---|---|---|---|---|---|---|---|\n");
  for (const auto& key : timedKeys) {
    const KeystrokeCosts& c = keystrokeCosts[key];
    std::printf("| %s | %d | %d | %.3f | %.3f | %.3f | %.3f | %.2f%s | %.2f%s |\n", key.first.c_str(), key.second,
                c.items, c.keystroke, c.engine, c.bareView, c.bareBox, c.Ratio(), c.Ratio() <= 1.3 ? "" : " (over 1.3)",
                c.RatioWithBox(), c.RatioWithBox() <= 1.3 ? "" : " (over 1.3)");
  }
  std::printf("\n| keystroke | ten copies / (full data + the engine's extra time) |\n|---|---|\n");
  for (const auto& key : timedKeys) {
    const auto one = keystrokeCosts.find({key.first, 1});
    const auto ten = keystrokeCosts.find({key.first, 10});
    if (key.second != 10 || one == keystrokeCosts.end() || ten == keystrokeCosts.end()) continue;
    const double ratio = ten->second.keystroke /
                         (one->second.keystroke + std::max(0.0, ten->second.engine - one->second.engine));
    std::printf("| %s | %.2f%s |\n", key.first.c_str(), ratio, ratio <= 1.5 ? "" : " (over 1.5)");
  }
  std::fflush(stdout);
}

void KeystrokeWithHistory(benchmark::State& state, bool history, const char* typedUtf8, const char* lastUtf8) {
  attached = history ? &History() : nullptr;
  Keystroke(state, history ? "initials h, history on" : "initials h, history off", true, typedUtf8, lastUtf8);
  attached = nullptr;
}

// Down in the result list: the next entry shown, from the key until the
// window has painted it; with the history on, the entry is also handed to
// the history's thread.
void ArrowKey(benchmark::State& state, bool history) {
  if (!LoadDictionary(static_cast<int>(state.range(0)))) return state.SkipWithError("set CHENGYU_DATA");
  MainWindow& window = Window();
  attached = history ? &History() : nullptr;
  Control<QRadioButton>(dictionary::kInitialsOption)->setChecked(true);
  Control<QLineEdit>(dictionary::kSearchBox)->setText("h");
  dictionary::RunSearch(window);
  Paint();
  auto* list = Control<QAbstractItemView>(dictionary::kResultList);
  list->setFocus();
  const int rows = list->model()->rowCount();
  int row = 0;
  for (auto _ : state) {
    if (row + 1 >= rows) {
      state.PauseTiming();
      list->setCurrentIndex(list->model()->index(0, 0));
      Handle();
      row = 0;
      state.ResumeTiming();
    }
    const auto start = ThreadTime();
    QTest::keyClick(list, Qt::Key_Down);
    Handle();
    Paint();
    state.SetIterationTime(std::chrono::duration<double>(ThreadTime() - start).count());
    ++row;
  }
  if (history) History().FlushHistory();
  attached = nullptr;
}

void SearchOnly(benchmark::State& state, bool initials, const char* textGbk) {
  if (!LoadDictionary(static_cast<int>(state.range(0)))) return state.SkipWithError("no data");
  bench::DroppingView view;
  view.initials = initials;
  view.text = textGbk;
  for (auto _ : state) dictionary::RunSearch(view);
  state.counters["items"] = view.items;
}

// The search filling the window's list, without the key, layout or paint.
void SearchIntoWindow(benchmark::State& state, bool initials, const char* textUtf8) {
  if (!LoadDictionary(static_cast<int>(state.range(0)))) return state.SkipWithError("no data");
  MainWindow& window = Window();
  Control<QRadioButton>(initials ? dictionary::kInitialsOption : dictionary::kMeaningOption)->setChecked(true);
  Control<QLineEdit>(dictionary::kSearchBox)->setText(QString::fromUtf8(textUtf8));
  for (auto _ : state) {
    dictionary::RunSearch(window);
    window.PublishItems();
  }
  state.counters["items"] = Control<QAbstractItemView>(dictionary::kResultList)->model()->rowCount();
}

// Rows of one idiom's length whose items paint nothing.
class BlankRows : public QAbstractListModel {
 public:
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
  QVariant data(const QModelIndex&, int role) const override {
    return role == Qt::DisplayRole ? QVariant(QStringLiteral("\u4E00\u4E00\u4E00\u4E00")) : QVariant();
  }
  void Reset(int rows) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
  }

 private:
  int rows_ = 0;
};

class PaintingNothing : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}
};

// A view alone, with no dictionary code: a view of the result list's size
// and font, emptied, then given `rows` rows that paint nothing, laid out and
// painted. What showing that many items costs the view at the least: Qt's
// list view lays out every row, the table view set up as the result list
// counts them.
void ViewAlone(benchmark::State& state, bool table) {
  std::unique_ptr<QAbstractItemView> view;
  if (table) {
    auto tableView = std::make_unique<QTableView>();
    SetUpAsTheList(*tableView);
    view = std::move(tableView);
  } else {
    auto listView = std::make_unique<QListView>();
    listView->setFont(dictionary::InterfaceFont());
    listView->setUniformItemSizes(true);
    listView->resize(Control<QAbstractItemView>(dictionary::kResultList)->size());
    view = std::move(listView);
  }
  view->setItemDelegate(new PaintingNothing(view.get()));
  BlankRows rows;
  view->setModel(&rows);
  view->show();
  if (!QTest::qWaitForWindowExposed(view.get())) return state.SkipWithError("the view was not exposed");
  const PaintCounter paints(view->viewport());
  for (auto _ : state) {
    rows.Reset(0);
    Settle(paints);
    const auto start = ThreadTime();
    rows.Reset(static_cast<int>(state.range(0)));
    Settle(paints);
    state.SetIterationTime(std::chrono::duration<double>(ThreadTime() - start).count());
  }
  view->setModel(nullptr);
}

// A typed text of thousands of letters: what pasting a paragraph of pinyin
// into the search box costs, one more letter at a time.
const std::string kLongTyped = [] {
  std::string text;
  while (text.size() < 3000) text += "xian";
  return text;
}();

constexpr const char* kYiGbk = "\xD2\xBB";                  // 一
constexpr const char* kTianxiaGbk = "\xCC\xEC\xCF\xC2";     // 天下
constexpr const char* kXinYiGbk = "?\xD0\xC4?\xD2\xE2";          // ?心?意
constexpr const char* kYiStarGbk = "\xD2\xBB*";                   // 一*
constexpr const char* kStarZuGbk = "*\xD7\xE3";                   // *足
constexpr const char* kTraditionalGbk = "\xAE\x8B\xC9\xDF\xCC\xED\xD7\xE3";  // 畫蛇添足

void Register() {
  for (const int copies : {1, 10}) {
    const auto arg = [copies](benchmark::internal::Benchmark* b) {
      b->Arg(copies)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
    };
    arg(benchmark::RegisterBenchmark("Keystroke/initials_h", Keystroke, "initials h", true, "", "h"));
    arg(benchmark::RegisterBenchmark("Keystroke/initials_hs", Keystroke, "initials hs", true, "h", "s"));
    arg(benchmark::RegisterBenchmark("Keystroke/meaning_yi", Keystroke, "meaning yi", false, "", "一"));
    arg(benchmark::RegisterBenchmark("Keystroke/meaning_tianxia", Keystroke, "meaning tianxia", false, "天", "下"));
    arg(benchmark::RegisterBenchmark("Keystroke/pinyin_huashe", Keystroke, "pinyin huashe", true, "huash", "e"));
    arg(benchmark::RegisterBenchmark("Keystroke/pinyin_hua_she_tian_zu", Keystroke,
                                     "pinyin hua she tian zu", true, "hua she tian z", "u"));
    arg(benchmark::RegisterBenchmark("Keystroke/traditional_huashetianzu", Keystroke,
                                     "traditional huashetianzu", false, "畫蛇添", "足"));
    arg(benchmark::RegisterBenchmark("Keystroke/initials_3000_letters", Keystroke,
                                     "initials 3000 letters", true, kLongTyped.c_str(), "x"));
    arg(benchmark::RegisterBenchmark("KeystrokeHistory/off_initials_h", KeystrokeWithHistory, false, "", "h"));
    arg(benchmark::RegisterBenchmark("KeystrokeHistory/on_initials_h", KeystrokeWithHistory, true, "", "h"));
    arg(benchmark::RegisterBenchmark("ArrowKey/history_off", ArrowKey, false));
    arg(benchmark::RegisterBenchmark("ArrowKey/history_on", ArrowKey, true));
    // Forgiving the mode: letters in the meaning search, Chinese in the
    // initials search; u for ü.
    arg(benchmark::RegisterBenchmark("Keystroke/meaning_pinyin_h", Keystroke, "meaning pinyin h", false, "", "h"));
    arg(benchmark::RegisterBenchmark("Keystroke/initials_chinese_huashe", Keystroke,
                                     "initials chinese huashe", true, "画", "蛇"));
    arg(benchmark::RegisterBenchmark("Keystroke/pinyin_lu", Keystroke, "pinyin lu", true, "l", "u"));
    // Patterns and a structure, beside meaning 一: each no dearer.
    arg(benchmark::RegisterBenchmark("Keystroke/pattern_xin_yi", Keystroke, "pattern xin yi", false, "?心?", "意"));
    arg(benchmark::RegisterBenchmark("Keystroke/pattern_yi_star", Keystroke, "pattern yi star", false, "一", "*"));
    arg(benchmark::RegisterBenchmark("Keystroke/pattern_star_zu", Keystroke, "pattern star zu", false, "*", "足"));
    arg(benchmark::RegisterBenchmark("Keystroke/structure_abac", Keystroke, "structure abac", false, "ABA", "C"));
    // Tones typed as a number or a mark, and an English word.
    arg(benchmark::RegisterBenchmark("Keystroke/toned_hua4", Keystroke, "toned hua4", true, "hua", "4"));
    arg(benchmark::RegisterBenchmark("Keystroke/toned_hua4_she2", Keystroke, "toned hua4 she2", true, "hua4 she", "2"));
    arg(benchmark::RegisterBenchmark("Keystroke/toned_meaning_shi4", Keystroke, "toned meaning shi4", false, "shi", "4"));
    arg(benchmark::RegisterBenchmark("Keystroke/toned_marks_huashe", Keystroke, "toned marks huashe", true, "huà sh", "é"));
    arg(benchmark::RegisterBenchmark("Keystroke/english_snake", Keystroke, "english snake", false, "snak", "e"));
    arg(benchmark::RegisterBenchmark("Keystroke/english_to_the", Keystroke, "english to the", false, "to th", "e"));
    const auto plain = [copies](benchmark::internal::Benchmark* b) {
      b->Arg(copies)->Unit(benchmark::kMillisecond);
    };
    plain(benchmark::RegisterBenchmark("SearchOnly/initials_h", SearchOnly, true, "h"));
    plain(benchmark::RegisterBenchmark("SearchOnly/initials_hs", SearchOnly, true, "hs"));
    plain(benchmark::RegisterBenchmark("SearchOnly/meaning_yi", SearchOnly, false, kYiGbk));
    plain(benchmark::RegisterBenchmark("SearchOnly/meaning_tianxia", SearchOnly, false, kTianxiaGbk));
    plain(benchmark::RegisterBenchmark("SearchOnly/pinyin_huashe", SearchOnly, true, "huashe"));
    plain(benchmark::RegisterBenchmark("SearchOnly/traditional_huashetianzu", SearchOnly, false, kTraditionalGbk));
    plain(benchmark::RegisterBenchmark("SearchOnly/pattern_xin_yi", SearchOnly, false, kXinYiGbk));
    plain(benchmark::RegisterBenchmark("SearchOnly/pattern_yi_star", SearchOnly, false, kYiStarGbk));
    plain(benchmark::RegisterBenchmark("SearchOnly/pattern_star_zu", SearchOnly, false, kStarZuGbk));
    plain(benchmark::RegisterBenchmark("SearchOnly/structure_abac", SearchOnly, false, "ABAC"));
    plain(benchmark::RegisterBenchmark("SearchIntoWindow/initials_h", SearchIntoWindow, true, "h"));
    plain(benchmark::RegisterBenchmark("SearchIntoWindow/meaning_yi", SearchIntoWindow, false, "一"));
    plain(benchmark::RegisterBenchmark("SearchIntoWindow/structure_abac", SearchIntoWindow, false, "ABAC"));
  }
  // As many rows as initials h and meaning 一 list on the full data and on ten copies.
  for (const bool table : {false, true}) {
    benchmark::RegisterBenchmark(table ? "ViewAlone/table_view" : "ViewAlone/list_view", ViewAlone, table)
        ->Arg(2216)->Arg(2869)->Arg(22160)->Arg(28690)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  PrintRatios();
  benchmark::Shutdown();
  return 0;
}
