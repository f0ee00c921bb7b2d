// The game's icon for its main window and the desktop: the icon the
// installation put into the icon theme, which the theme serves at every size
// a panel, a task switcher or a title bar asks for; where the theme lacks it
// (a game started from its build folder), the shipped picture.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace velkor::qt {

// The name of the installed theme icon, the same as the menu entry's Icon=.
inline constexpr char kThemeIconName[] = "org.velkor.Velkor";

QIcon gameIcon(const QPixmap& shippedPicture);

}  // namespace velkor::qt
