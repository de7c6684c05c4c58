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
// The long keystroke types one more letter after 3,000 letters of pinyin.
// The pattern keystrokes (?心?意, 一*, *足) and the structure ABAC stand
// beside meaning 一, which they must not cost more than.
//
// The history benchmarks time the same keystroke, and an arrow key in the
// result list (which shows an entry), with the learner's companion attached
// as the program attaches it and without: the history is written by a thread
// of its own, so the window's thread must not be slower with it.
//
// ListViewAlone times Qt's list view with no dictionary code, showing as many
// rows as the largest keystrokes list: the least that showing them can cost.
//
// The database is built the way recorddb import-idioms builds data.vrn, from
// $CHENGYU_DATA/chinese-idioms-12976.txt.
#include <benchmark/benchmark.h>

#include <QAbstractListModel>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <ctime>
#include <memory>

#include "app/companion.hpp"
#include "app/event_loop.hpp"
#include "app/qt/banner.hpp"
#include "app/qt/interface_font.hpp"
#include "app/qt/main_window.hpp"
#include "app/search.hpp"
#include "dropping_view.hpp"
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
  const tools::IdiomRows rows = tools::ReadIdiomFile(file, std::nullopt);
  if (rows.entries.empty()) return false;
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
  static dictionary::Companion companion(folder, 0);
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
  static PaintCounter paints(Control<QListView>(dictionary::kResultList)->viewport());
  return paints;
}

// Shows the items and lets Qt lay out and paint them.
void Paint() {
  Paints();
  Window().PublishItems();
  Settle(Paints());
}

// Types `last` into the search box as the keyboard or an input method does.
void Type(const QString& last) {
  auto* searchBox = Control<QLineEdit>(dictionary::kSearchBox);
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

// Sets up the window with `typed` in the search box and its hits listed,
// then times typing `last`.
void Keystroke(benchmark::State& state, bool initials, const char* typedUtf8, const char* lastUtf8) {
  const int copies = static_cast<int>(state.range(0));
  if (!LoadDictionary(copies)) return state.SkipWithError("set CHENGYU_DATA to the folder of the idiom data");
  MainWindow& window = Window();
  Control<QRadioButton>(initials ? dictionary::kInitialsOption : dictionary::kMeaningOption)->setChecked(true);
  auto* searchBox = Control<QLineEdit>(dictionary::kSearchBox);
  auto* list = Control<QListView>(dictionary::kResultList);
  const QString typed = QString::fromUtf8(typedUtf8);
  const QString last = QString::fromUtf8(lastUtf8);
  searchBox->setFocus();
  int rows = 0;
  int paints = 0;
  std::chrono::duration<double, std::milli> handling{0}, showing{0};
  for (auto _ : state) {
    searchBox->setText(typed);
    dictionary::RunSearch(window);
    Paint();
    const int paintsBefore = Paints().count;
    const KeyTimes times = TypeAndShow(last);
    state.SetIterationTime(std::chrono::duration<double>(times.handled + times.shown).count());
    handling += times.handled;
    showing += times.shown;
    rows = list->model()->rowCount();
    paints += Paints().count - paintsBefore;
  }
  state.counters["items"] = rows;
  state.counters["list_paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
  state.counters["handle_ms"] = benchmark::Counter(handling.count(), benchmark::Counter::kAvgIterations);
  state.counters["show_ms"] = benchmark::Counter(showing.count(), benchmark::Counter::kAvgIterations);
}

void KeystrokeWithHistory(benchmark::State& state, bool history, const char* typedUtf8, const char* lastUtf8) {
  attached = history ? &History() : nullptr;
  Keystroke(state, true, typedUtf8, lastUtf8);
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
  auto* list = Control<QListView>(dictionary::kResultList);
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
  state.counters["items"] = Control<QListView>(dictionary::kResultList)->model()->rowCount();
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

// Qt's list view alone, with no dictionary code: a view of the result
// list's size and font, emptied, then given `rows` rows that paint nothing,
// laid out and painted. What showing that many items costs at the least
// while the list is a QListView, which lays out every row.
void ListViewAlone(benchmark::State& state) {
  QListView view;
  view.setFont(dictionary::InterfaceFont());
  view.setUniformItemSizes(true);
  view.setItemDelegate(new PaintingNothing(&view));
  BlankRows rows;
  view.setModel(&rows);
  view.resize(Control<QListView>(dictionary::kResultList)->size());
  view.show();
  if (!QTest::qWaitForWindowExposed(&view)) return state.SkipWithError("the list view was not exposed");
  const PaintCounter paints(view.viewport());
  for (auto _ : state) {
    rows.Reset(0);
    Settle(paints);
    const auto start = ThreadTime();
    rows.Reset(static_cast<int>(state.range(0)));
    Settle(paints);
    state.SetIterationTime(std::chrono::duration<double>(ThreadTime() - start).count());
  }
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
    arg(benchmark::RegisterBenchmark("Keystroke/initials_h", Keystroke, true, "", "h"));
    arg(benchmark::RegisterBenchmark("Keystroke/initials_hs", Keystroke, true, "h", "s"));
    arg(benchmark::RegisterBenchmark("Keystroke/meaning_yi", Keystroke, false, "", "一"));
    arg(benchmark::RegisterBenchmark("Keystroke/meaning_tianxia", Keystroke, false, "天", "下"));
    arg(benchmark::RegisterBenchmark("Keystroke/pinyin_huashe", Keystroke, true, "huash", "e"));
    arg(benchmark::RegisterBenchmark("Keystroke/pinyin_hua_she_tian_zu", Keystroke, true, "hua she tian z", "u"));
    arg(benchmark::RegisterBenchmark("Keystroke/traditional_huashetianzu", Keystroke, false, "畫蛇添", "足"));
    arg(benchmark::RegisterBenchmark("Keystroke/initials_3000_letters", Keystroke, true, kLongTyped.c_str(), "x"));
    arg(benchmark::RegisterBenchmark("KeystrokeHistory/off_initials_h", KeystrokeWithHistory, false, "", "h"));
    arg(benchmark::RegisterBenchmark("KeystrokeHistory/on_initials_h", KeystrokeWithHistory, true, "", "h"));
    arg(benchmark::RegisterBenchmark("ArrowKey/history_off", ArrowKey, false));
    arg(benchmark::RegisterBenchmark("ArrowKey/history_on", ArrowKey, true));
    // Forgiving the mode: letters in the meaning search, Chinese in the
    // initials search; u for ü.
    arg(benchmark::RegisterBenchmark("Keystroke/meaning_pinyin_h", Keystroke, false, "", "h"));
    arg(benchmark::RegisterBenchmark("Keystroke/initials_chinese_huashe", Keystroke, true, "画", "蛇"));
    arg(benchmark::RegisterBenchmark("Keystroke/pinyin_lu", Keystroke, true, "l", "u"));
    // Patterns and a structure, beside meaning 一: each no dearer.
    arg(benchmark::RegisterBenchmark("Keystroke/pattern_xin_yi", Keystroke, false, "?心?", "意"));
    arg(benchmark::RegisterBenchmark("Keystroke/pattern_yi_star", Keystroke, false, "一", "*"));
    arg(benchmark::RegisterBenchmark("Keystroke/pattern_star_zu", Keystroke, false, "*", "足"));
    arg(benchmark::RegisterBenchmark("Keystroke/structure_abac", Keystroke, false, "ABA", "C"));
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
  benchmark::RegisterBenchmark("ListViewAlone", ListViewAlone)
      ->Arg(2216)->Arg(2869)->Arg(22160)->Arg(28690)
      ->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
