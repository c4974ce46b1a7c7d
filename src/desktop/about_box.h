#pragma once

// "A propos...": a movable dialog at level 2 that the user drags by its title
// bar and closes with "Ok" alone; the screen behind it comes back.
void ShowAboutBox();
