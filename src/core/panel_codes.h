#pragma once

// The codes of the five panel menu buttons. A button's code is also the
// menuCode of the drop-down menu it opens.
enum PanelCode : int {
    newItemPanel = 1,
    othersPanel = 3,
    configurationPanel = 113,
    recentPanel = 111,
    favouritePanel = 112
};
