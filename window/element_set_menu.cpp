#include "window/element_set_menu.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <chrono>
#include <string>

namespace orbenta {
namespace {

constexpr char kMenuContext[] = "ElementSetMenu";

//: Submenu of the NORAD field's context menu: copies the element set last
//: taken from the clipboard in another form. Its accelerator must differ
//: from those of Qt's own items above it (Undo, Redo, Cut, Copy, Paste,
//: Delete, Select All).
constexpr char kMenuTitle[] =
    QT_TRANSLATE_NOOP("ElementSetMenu", "Copy &element set as");
//: Why the two-line item is disabled: %1 is the set's catalogue number, %2
//: the largest one the two-line form holds (339999).
constexpr char kNoTwoLineForm[] = QT_TRANSLATE_NOOP(
    "ElementSetMenu", "catalogue number %1 has no two-line form (above %2)");

struct Form {
  ElementSetForm form;
  const char* name;
};
// The items in menu order. "OMM" and the encodings' names are symbols, the
// same in every language, and left out of translation.
constexpr Form kForms[] = {
    {ElementSetForm::kTle,
     QT_TRANSLATE_NOOP("ElementSetMenu", "Two-line element set")},
    {ElementSetForm::kOmmJson, "OMM JSON"},
    {ElementSetForm::kOmmXml, "OMM XML"},
    {ElementSetForm::kOmmKvn, "OMM KVN"},
    {ElementSetForm::kOmmCsv, "OMM CSV"},
};

QString Translated(const char* text) {
  return QCoreApplication::translate(kMenuContext, text);
}

// Why a form refuses the set, in the user's language where the reason is
// the one the menu is mostly asked for: a catalogue number above 339999.
QString RefusalText(const std::string& problem) {
  constexpr std::string_view kPrefix = "catalogue number ";
  const std::string above = " has no two-line form (above " +
                            std::to_string(kMaxElementSetCatalogueNumber) + ")";
  if (problem.starts_with(kPrefix) && problem.ends_with(above)) {
    const std::string number = problem.substr(
        kPrefix.size(), problem.size() - kPrefix.size() - above.size());
    return Translated(kNoTwoLineForm)
        .arg(QString::fromStdString(number))
        .arg(kMaxElementSetCatalogueNumber);
  }
  return QString::fromStdString(problem);
}

OmmHeader HeaderNow() {
  const auto now = std::chrono::floor<std::chrono::seconds>(
      std::chrono::system_clock::now());
  return {OmmCreationDate(now).value_or(""), kOwnOriginator};
}

}  // namespace

QMenu* AddCopyElementSetMenu(QMenu& menu, const CopiedElementSet& set) {
  QMenu* submenu = menu.addMenu(Translated(kMenuTitle));
  const OmmHeader header = HeaderNow();
  for (const Form& form : kForms) {
    const CopiedElementSet::Written written = set.WrittenAs(form.form, header);
    const QString name = Translated(form.name);
    if (!written.problem.empty()) {
      QAction* refused = submenu->addAction(name + QStringLiteral(" \u2014 ") +
                                            RefusalText(written.problem));
      refused->setEnabled(false);
      continue;
    }
    const QString text = QString::fromStdString(written.text);
    submenu->addAction(name, [text] {
      QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    });
  }
  return submenu;
}

}  // namespace orbenta
