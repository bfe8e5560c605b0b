// The clipboard watcher: copied text of a known shape lands in its field.
//
// While the main window is visible (minimised counts), every change of the
// clipboard (Ctrl+C in any program; not the X11 primary selection) is
// looked at. When the clipboard holds text of one of the four notations or
// an element set (ClassifyText), the watcher empties that
// field, pastes the clipboard text into it with the field's own paste (the
// text up to its first line break, at most kPastedLineLimit characters of
// it; for the fractional field, which holds only 12 characters, the text
// without its surrounding blanks), runs the field's conversion, tints the
// field light green and asks for the user's attention for about 2.5 seconds.
// A text of none of the four shapes that holds a line 1 of an element set
// (an element set or a whole catalogue copied) goes the same way with the
// epoch of its first line 1 into the NORAD field, and a copied OMM record
// (JSON, XML, KVN or CSV) with the epoch of its first record, read no
// further, into the NORAD field (the Julian field outside 1957-2056).
// The text is read in place,
// and after a large one the heap is given back, so that a copy of many
// megabytes leaves the window as large as before.
// The tint and the attention follow whether the conversion succeeded or not.
// Images and other content without text change nothing; neither does text
// that was on the clipboard before the watcher started, nor what the window
// itself put there (a copy or cut out of one of its fields, by key or
// context menu): only other programs' copies are taken in.
//
//   ClipboardWatcher watcher(form);   // as TForm1 makes its own, then
//   watcher.Start();                  // TForm1::StartWatching
//   // another program copies "2455934.5\n":
//   form.editJulianDate->text();      // "2455934.5", the other fields
//                                     // converted, the Julian field tinted
#ifndef ORBENTA_WINDOW_CLIPBOARD_WATCHER_H_
#define ORBENTA_WINDOW_CLIPBOARD_WATCHER_H_

#include <QMetaObject>
#include <QObject>
#include <QString>

namespace orbenta {

class TForm1;

// The most characters of a clipboard text's first line that the watcher
// pastes into a field.
inline constexpr std::size_t kPastedLineLimit = 1024;

// The clipboard's text as the watcher reads it: up to its first NUL.
//   ClipboardText(QString("2455934.5\0junk", 14));  // "2455934.5"
QString ClipboardText(const QString& clipboard_text);

class ClipboardWatcher : public QObject {
  Q_OBJECT

 public:
  explicit ClipboardWatcher(TForm1& form);
  ~ClipboardWatcher() override;

  // Starts and stops listening to clipboard changes; Start while listening
  // and Stop while not change nothing.
  void Start();
  void Stop();
  bool IsWatching() const { return static_cast<bool>(connection_); }

 signals:
  // After each clipboard change heard: whether its text was taken into a
  // field.
  void ChangeHandled(bool taken);

 private:
  void OnClipboardChanged();
  // Steps of one change; true when a field took the text. `size` is the
  // length of the text read.
  bool TakeClipboardText(qsizetype& size);

  TForm1& form_;
  QMetaObject::Connection connection_;
  // Set by ORBENTA_BENCH_CLIPBOARD_LOG: a line on standard error per take,
  // with the wall-clock times of the notice, of the text read from the
  // clipboard's owner and of the fields written.
  bool bench_log_ = false;
  long long text_read_at_ = 0;
};

}  // namespace orbenta

#endif  // ORBENTA_WINDOW_CLIPBOARD_WATCHER_H_
