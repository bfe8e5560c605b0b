#include "window/clipboard_watcher.h"

#include <malloc.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "conversions/text_classifier.h"
#include "textforms/text_pieces.h"
#include "window/error_report.h"
#include "window/main_window.h"
#include "window/qstring_utf16.h"

namespace orbenta {
namespace {

long long WallClockNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// After a text this large, the heap is handed back to the system.
constexpr qsizetype kLargeClipboardText = 256 * 1024;

// The text up to its first NUL, in place.
std::u16string_view ClipboardTextView(const QString& clipboard_text) {
  const std::u16string_view text = Utf16View(clipboard_text);
  return text.substr(0, text.find(u'\0'));
}

// What the watcher hands to a field's own paste: the text up to its first
// line break (the field keeps no more), and of a longer line its first
// kPastedLineLimit characters. No notation comes near that length, and a
// field given tens of thousands of characters keeps their layout and an undo
// step for each character as long as it lives.
std::u16string_view FirstLine(std::u16string_view text) {
  text = text.substr(0, text.find_first_of(u"\r\n"));
  return text.substr(0, kPastedLineLimit);
}

}  // namespace

QString ClipboardText(const QString& clipboard_text) {
  return ToQString(ClipboardTextView(clipboard_text));
}

ClipboardWatcher::ClipboardWatcher(TForm1& form)
    : form_(form),
      bench_log_(qEnvironmentVariableIsSet("ORBENTA_BENCH_CLIPBOARD_LOG")) {}

ClipboardWatcher::~ClipboardWatcher() { Stop(); }

void ClipboardWatcher::Start() {
  if (connection_) return;
  // dataChanged reports changes only: what the clipboard holds now is not
  // taken in.
  connection_ = connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                        this, &ClipboardWatcher::OnClipboardChanged);
}

void ClipboardWatcher::Stop() {
  if (connection_) disconnect(connection_);
  connection_ = {};
}

void ClipboardWatcher::OnClipboardChanged() {
  const long long noticed = bench_log_ ? WallClockNanoseconds() : 0;
  bool taken = false;
  qsizetype size = 0;
  RunReportingFailures(&form_, [&] { taken = TakeClipboardText(size); });
  // The text has gone again, but glibc keeps the pages of the blocks freed
  // (and raises its threshold for fresh mappings after a large one): give
  // them back, now and once more after the window has been drawn again.
  if (size >= kLargeClipboardText) {
    malloc_trim(0);
    QTimer::singleShot(0, this, [] { malloc_trim(0); });
  }
  if (taken && bench_log_) {
    std::fprintf(stderr,
                 "orbenta-clipboard noticed=%lld written=%lld read=%lld\n",
                 noticed, WallClockNanoseconds(), text_read_at_);
    std::fflush(stderr);
  }
  emit ChangeHandled(taken);
}

bool ClipboardWatcher::TakeClipboardText(qsizetype& size) {
  if (!form_.isVisible()) return false;
  QClipboard* clipboard = QGuiApplication::clipboard();
  // A copy or cut out of the window's own fields (keys or context menu)
  // makes this program the clipboard's owner: taking that text back would
  // convert it again from a field that may be less precise than the others.
  // Another program's copy ends the ownership before its change is heard.
  if (clipboard->ownsClipboard()) return false;
  const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
  if (data == nullptr || !data->hasText()) return false;
  const QString whole = data->text();
  if (bench_log_) text_read_at_ = WallClockNanoseconds();
  size = whole.size();
  // Everything below views the clipboard's text in place: the shapes read
  // its start and the length of the trimmed text, the element-set search
  // its lines, and the field gets its first line.
  const std::u16string_view text = ClipboardTextView(whole);
  // A copied element set or catalogue gives the epoch of its first line 1.
  const std::optional<ClassifiedText> classified = ClassifyText(text);
  if (!classified) return false;
  const Field field = classified->field;
  form_.FieldEdit(field)->clear();
  // The field receives the clipboard text as it is, not trimmed; but the
  // fractional field holds 12 characters, and a blank before the digits
  // would push the last digit out, so it receives the text trimmed.
  const std::u16string_view pasted = field == Field::DateTimeFract
                                         ? TrimmedText(classified->text)
                                         : classified->text;
  form_.PasteIntoField(field, ToQString(FirstLine(pasted)));
  form_.ConvertFrom(field);
  // The epoch of an element set or OMM record is formed from the text (a
  // notation's text goes in as it is): the set itself is kept, to be copied
  // in another form.
  form_.KeepCopiedElementSet(classified->formed != nullptr
                                 ? CopiedElementSet::Read(text)
                                 : std::nullopt);
  form_.TintField(field);
  form_.Flash();
  return true;
}

}  // namespace orbenta
