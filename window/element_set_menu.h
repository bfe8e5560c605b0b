// "Copy element set as": the NORAD field's context menu offers the element
// set last taken from the clipboard (conversions/copied_element_set.h) in
// five forms, "Two-line element set", "OMM JSON", "OMM XML", "OMM KVN" and
// "OMM CSV". An item copies the set in its form to the clipboard as text;
// the window then owns the clipboard, so the watcher leaves the copy alone.
// A form that cannot hold the set is disabled, and its item says why after
// a dash ("Two-line element set — catalogue number 412345 has no two-line
// form (above 339999)"): screen readers hear the items' texts as their
// names. The OMM forms carry CREATION_DATE, the UTC time of the copy, and
// ORIGINATOR, the record's own or else kOwnOriginator.
//
//   AddCopyElementSetMenu(*menu, set);  // after the field's own items
#ifndef ORBENTA_WINDOW_ELEMENT_SET_MENU_H_
#define ORBENTA_WINDOW_ELEMENT_SET_MENU_H_

#include <QMenu>

#include "conversions/copied_element_set.h"

namespace orbenta {

// The ORIGINATOR of a copied set that brings none.
inline constexpr char kOwnOriginator[] = "Orbenta";

// Adds the submenu to `menu` and returns it; `set` is written in each form
// now, and each item keeps its text.
QMenu* AddCopyElementSetMenu(QMenu& menu, const CopiedElementSet& set);

}  // namespace orbenta

#endif  // ORBENTA_WINDOW_ELEMENT_SET_MENU_H_
