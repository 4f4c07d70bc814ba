// Blocks the host UI refreshes of add-in UI changes while an add-in loads;
// the end of the block refreshes the host UI once.
#pragma once

void omUiBlock(bool blocked);
