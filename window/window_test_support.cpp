/*
 * Supports the window tests with a fixed clock and locale, an event-processing wait, xclip
 * processes that own a selection the way another application would, and snapshots of field texts
 * and tints. WindowTest builds a shown window and counts its watcher's ChangeHandled signals. On
 * teardown it ends the xclip owners and empties the clipboard before the window goes, so no notice
 * from one test reaches the next.
 */
#include "window/window_test_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryFile>
#include <QTest>
#include <fstream>
#include <ostream>

#include "textforms/format_settings.h"

namespace orbenta {

TDateTime FixedNow() { return MakeDateTime(2012, 1, 7, 13, 27, 9, 350); }

void PointLocale(TFormatSettings& settings) {
  LoadLocaleSettingsByName("C.UTF-8", settings);
}

bool WaitUntil(const std::function<bool()>& condition, int timeout_ms) {
  QDeadlineTimer deadline(timeout_ms);
  // The condition is checked before the deadline, so a condition already true returns at once.
  // qWait processes events, letting signals arrive between checks.
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QTest::qWait(5);
  }
  return true;
}

OtherProgram::~OtherProgram() { EndAll(); }

void OtherProgram::Copy(const QByteArray& data, const char* type,
                        bool primary) {
  auto owner = std::make_unique<QProcess>();
  QStringList arguments{
      QStringLiteral("-selection"),
      primary ? QStringLiteral("primary") : QStringLiteral("clipboard"),
      QStringLiteral("-quiet")};
  // UTF8_STRING is left to xclip's default target, so -t is passed only for other types.
  if (type != nullptr && QByteArray(type) != "UTF8_STRING") {
    arguments << QStringLiteral("-t") << QString::fromLatin1(type);
  }
  // xclip reads the data from a file, so that no copy of it stays in this
  // process's buffers (the memory tests measure this process).
  auto input = std::make_unique<QTemporaryFile>();
  // ASSERT in a void function returns early, so a failed copy stores no process.
  ASSERT_TRUE(input->open()) << "no temporary file";
  // Closed so the ofstream can write the file by name. The QTemporaryFile object is kept in
  // inputs_ so the file lives while xclip reads it.
  input->close();
  {
    // The block closes the stream, flushing the data, before xclip is started.
    std::ofstream file(input->fileName().toStdString(), std::ios::binary);
    file.write(data.constData(), data.size());
    ASSERT_TRUE(file.good())
        << "cannot write " << input->fileName().toStdString();
  }
  owner->setStandardInputFile(input->fileName());
  owner->setStandardErrorFile(QProcess::nullDevice());
  owner->start(QStringLiteral("xclip"), arguments);
  ASSERT_TRUE(owner->waitForStarted(5000)) << "xclip does not start";
  owners_.push_back(std::move(owner));
  inputs_.push_back(std::move(input));
}

void OtherProgram::EndAll() {
  for (auto& owner : owners_) {
    if (owner->state() != QProcess::NotRunning) {
      owner->terminate();
      // A process that ignores terminate within two seconds is killed, and the second wait reaps
      // it.
      if (!owner->waitForFinished(2000)) owner->kill();
      owner->waitForFinished(2000);
    }
  }
  owners_.clear();
  // Cleared only after the owners have ended, so no running xclip loses its input file.
  inputs_.clear();
}

WindowTexts TextsOf(const TForm1& form) {
  return {form.editDateTime->text(), form.editDateTimeFract->text(),
          form.editJulianDate->text(), form.editNoradDate->text(),
          form.lblMessage->text()};
}

std::ostream& operator<<(std::ostream& out, const WindowTexts& texts) {
  return out << "{'" << texts.date_time.toStdString() << "', '"
             << texts.fractional.toStdString() << "', '"
             << texts.julian.toStdString() << "', '"
             << texts.norad.toStdString() << "', message '"
             << texts.message.toStdString() << "'}";
}

std::array<bool, 4> TintsOf(const TForm1& form) {
  std::array<bool, 4> tints{};
  for (std::size_t i = 0; i < tints.size(); ++i) {
    tints[i] = form.FieldEdit(kFields[i])->palette().color(QPalette::Base) ==
               QColor(kClipboardTint);
  }
  return tints;
}

void WindowTest::SetUp() { MakeWindow(); }

void WindowTest::TearDown() {
  other_.EndAll();
  if (QGuiApplication::clipboard()->ownsClipboard()) {
    QGuiApplication::clipboard()->clear();
  }
  // Let the notice of the emptied clipboard pass while the window still
  // exists, so that it cannot reach the next test.
  WaitUntil([] {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data == nullptr || data->formats().isEmpty();
  });
  QTest::qWait(20);
  // The spy watches the form's watcher, so it is dropped before the form.
  handled_.reset();
  form_.reset();
}

void WindowTest::MakeWindow(ConversionChain::LocaleSource locale,
                            ConversionChain::Clock clock,
                            ConversionChain::Clock utc_clock) {
  // The old spy and window go first, in that order, so two windows never share the clipboard.
  handled_.reset();
  form_.reset();
  form_ = std::make_unique<TForm1>(std::move(locale), std::move(clock),
                                   std::move(utc_clock));
  handled_ = std::make_unique<QSignalSpy>(&form_->Watcher(),
                                          &ClipboardWatcher::ChangeHandled);
  form_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
}

bool WindowTest::CopyAndWait(const QByteArray& data, const char* type) {
  // Only signals after this copy count; the result is the first argument of the newest one.
  const qsizetype before = handled_->count();
  other_.Copy(data, type);
  if (!WaitUntil([&] { return handled_->count() > before; })) {
    ADD_FAILURE() << "the watcher heard of no clipboard change";
    return false;
  }
  return handled_->last().at(0).toBool();
}

void WindowTest::SetTexts(const WindowTexts& texts) {
  form_->editDateTime->setText(texts.date_time);
  form_->editDateTimeFract->setText(texts.fractional);
  form_->editJulianDate->setText(texts.julian);
  form_->editNoradDate->setText(texts.norad);
  form_->lblMessage->setText(texts.message);
  form_->actResetColorExecute();
}

void WindowTest::TypeAndPress(QLineEdit* TForm1::*field,
                              QPushButton* TForm1::*button, const char* typed) {
  // Emptying first makes the typed text the field's whole content.
  SetTexts({});
  QTest::keyClicks(form_.get()->*field, typed);
  QTest::mouseClick(form_.get()->*button, Qt::LeftButton);
}

}  // namespace orbenta
