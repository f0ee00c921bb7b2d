// The splash window `Intro`, shown for five seconds at the first start.
#pragma once

#include "ui/window_model.h"

namespace velkor {

// The splash window is set up completely in its constructor and has no reset. Its positions and
// sizes share the units of clientWidth and clientHeight, here 6390 by 6060, and with closeBox and
// movable off it can neither be closed by a box nor moved.
struct IntroModel : WindowModel {
    IntroModel() {
        id = WindowId::kIntro;
        title = "Velkor";
        clientWidth = 6390;
        clientHeight = 6060;
        hasBackColor = true;
        backColor = colour::darkRed;
        closeBox = false;
        movable = false;
        showInTaskbar = false;

        // Both pictures are given the image kind explicitly, name their picture files in caption
        // and have stretch on.
        picIcon.kind = ControlKind::kImage;
        picIcon.left = 120;
        picIcon.top = 120;
        picIcon.width = 540;
        picIcon.height = 540;
        picIcon.caption = "01.ICO";
        picIcon.stretch = true;
        picIcon.accessibleName = "Velkor: a globe with a war flag";

        // The two labels have autoSize on, so only left and top place them; their yellow stands on
        // the dark red back colour.
        lblTitle.caption = "VELKOR";
        lblTitle.left = 1560;
        lblTitle.top = 120;
        lblTitle.autoSize = true;
        lblTitle.foreColor = colour::yellow;
        lblTitle.font = {"Times New Roman", 48, false};

        lblVersion.caption = "Version 3.1";
        lblVersion.left = 2280;
        lblVersion.top = 1320;
        lblVersion.autoSize = true;
        lblVersion.foreColor = colour::yellow;
        lblVersion.font = {"Times New Roman", 20.25, false};

        // The title picture: the world map, which every installation has.
        imgIntro.kind = ControlKind::kImage;
        imgIntro.left = 960;
        imgIntro.top = 2040;
        imgIntro.width = 4515;
        imgIntro.height = 3255;
        imgIntro.caption = "01.GIF";
        imgIntro.stretch = true;
        imgIntro.border = true;
        imgIntro.accessibleName = "Map of the World";

        add("picIcon", picIcon);
        add("lblTitle", lblTitle);
        add("lblVersion", lblVersion);
        add("imgIntro", imgIntro);
    }

    Control picIcon, lblTitle, lblVersion, imgIntro;
};

}  // namespace velkor
