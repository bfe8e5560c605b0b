#include "window/clipboard_watcher.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstdio>
#include <ctime>

#include "conversions/clipboard_shape.h"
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

}  // namespace

QString ClipboardText(const QString& clipboard_text) {
  const qsizetype nul = clipboard_text.indexOf(QChar(u'\0'));
  return nul < 0 ? clipboard_text : clipboard_text.left(nul);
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
  RunReportingFailures(&form_, [&] { taken = TakeClipboardText(); });
  if (taken && bench_log_) {
    std::fprintf(stderr, "orbenta-clipboard noticed=%lld written=%lld\n",
                 noticed, WallClockNanoseconds());
    std::fflush(stderr);
  }
  emit ChangeHandled(taken);
}

bool ClipboardWatcher::TakeClipboardText() {
  if (!form_.isVisible()) return false;
  const QMimeData* data =
      QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  if (data == nullptr || !data->hasText()) return false;
  const QString text = ClipboardText(data->text());
  const std::optional<Field> field = FieldForText(TrimmedText(Utf16View(text)));
  if (!field) return false;
  form_.FieldEdit(*field)->clear();
  // The field receives the clipboard text as it is, not trimmed.
  form_.PasteIntoField(*field, text);
  form_.ConvertFrom(*field);
  form_.TintField(*field);
  form_.Flash();
  return true;
}

}  // namespace orbenta
