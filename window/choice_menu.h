// A choice the window offers in a context menu and keeps in the user's
// settings: the clock of "Current time" and the time scale of the Julian
// field are two of them.
//
// A ChoiceMenu holds one checkable action per choice, in one exclusive group
// owned by the window, and the setting the user's picks are kept in
// (choice_setting.h). Making a choice the window's is the window's own
// `apply`: the menu calls it with the choice picked, kept in the settings or
// given on the command line, and `apply` shows it with Check. A pick is
// applied first and kept after; a setting that cannot be written keeps it for
// the run only. The menu itself (a popup of its own, or a submenu of a
// field's standard menu) is made when the user asks for it, with AddTo.
//
//   constexpr std::array kClocks = {ClockChoice::kLocal, ClockChoice::kUtc};
//   ChoiceMenu<ClockChoice> clocks(form, kClocks, {"Local time", "UTC"},
//                                  [&](ClockChoice c) {
//                                    form.clock = c;
//                                    clocks.Check(c);
//                                  });
//   clocks.Use(ClockSetting(UserSettingsFile()), std::nullopt);
//   clocks.AddTo(*menu);  // "Local time", "UTC": the kept one checked
//   // The user picks "UTC": applied, then kept in the settings file.
#ifndef ORBENTA_WINDOW_CHOICE_MENU_H_
#define ORBENTA_WINDOW_CHOICE_MENU_H_

#include <QAction>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <utility>

#include "window/choice_setting.h"

namespace orbenta {

// The actions of a menu's exclusive choices: one checkable action per label,
// children of `owner`, in one exclusive group, the first checked. Picking
// the i-th runs picked(i).
//   ChoiceActions actions(form, {"UTC", "TAI"}, [](qsizetype i) { ... });
//   actions.Check(1);  // "TAI" checked, "UTC" not
class ChoiceActions {
 public:
  ChoiceActions(QObject& owner, const QStringList& labels,
                std::function<void(qsizetype)> picked);

  QAction* At(qsizetype index) const { return actions_.at(index); }
  void Check(qsizetype index) const { At(index)->setChecked(true); }
  void AddTo(QMenu& menu) const { menu.addActions(actions_); }

 private:
  QList<QAction*> actions_;
};

template <typename Choice>
class ChoiceMenu {
 public:
  // The choices in `choices` (static storage, menu order), labelled by
  // `labels` one to one. Until Use, picks are kept nowhere.
  ChoiceMenu(QObject& owner, std::span<const Choice> choices,
             const QStringList& labels, std::function<void(Choice)> apply)
      : choices_(choices),
        apply_(std::move(apply)),
        actions_(owner, labels, [this](qsizetype i) { Pick(At(i)); }) {}
  ChoiceMenu(const ChoiceMenu&) = delete;
  ChoiceMenu& operator=(const ChoiceMenu&) = delete;

  // Applies `for_this_run` when given, else the choice `setting` keeps, and
  // keeps later picks in `setting`.
  void Use(ChoiceSetting<Choice> setting, std::optional<Choice> for_this_run) {
    setting_ = std::move(setting);
    apply_(for_this_run ? *for_this_run : setting_.Load());
  }
  // Checks the action of `choice`, unchecking the others.
  void Check(Choice choice) const { actions_.Check(IndexOf(choice)); }
  QAction* ActionOf(Choice choice) const {
    return actions_.At(IndexOf(choice));
  }
  // Adds the choices' actions to `menu`, in order.
  void AddTo(QMenu& menu) const { actions_.AddTo(menu); }

 private:
  Choice At(qsizetype index) const {
    return choices_[static_cast<std::size_t>(index)];
  }
  qsizetype IndexOf(Choice choice) const {
    return std::find(choices_.begin(), choices_.end(), choice) -
           choices_.begin();
  }
  void Pick(Choice choice) {
    apply_(choice);
    setting_.Save(choice);
  }

  std::span<const Choice> choices_;
  std::function<void(Choice)> apply_;
  ChoiceSetting<Choice> setting_;
  ChoiceActions actions_;
};

}  // namespace orbenta

#endif  // ORBENTA_WINDOW_CHOICE_MENU_H_
