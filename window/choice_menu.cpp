/*
 * Each label gets a checkable action in one exclusive group parented to `owner`. Triggering it
 * calls `picked` with that label's index, and the first action starts checked.
 */
#include "window/choice_menu.h"

#include <QActionGroup>

namespace orbenta {

ChoiceActions::ChoiceActions(QObject& owner, const QStringList& labels,
                             std::function<void(qsizetype)> picked) {
  auto* group = new QActionGroup(&owner);
  group->setExclusive(true);
  for (qsizetype i = 0; i < labels.size(); ++i) {
    QAction* action = group->addAction(labels[i]);
    action->setCheckable(true);
    // Capturing `i` by value gives each action its own index, and `owner` as context ends the
    // connection with the owner.
    QObject::connect(action, &QAction::triggered, &owner,
                     [picked, i] { picked(i); });
    actions_.append(action);
  }
  if (!actions_.isEmpty()) actions_.front()->setChecked(true);
}

}  // namespace orbenta
