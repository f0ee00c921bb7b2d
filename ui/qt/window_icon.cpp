/*
 * Theme icon first; a null shipped picture leaves an empty fallback icon.
 */
#include "ui/qt/window_icon.h"

namespace velkor::qt {

QIcon gameIcon(const QPixmap& shippedPicture) {
    return QIcon::fromTheme(kThemeIconName,
                            shippedPicture.isNull() ? QIcon() : QIcon(shippedPicture));
}

}  // namespace velkor::qt
