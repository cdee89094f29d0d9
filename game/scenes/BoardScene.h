#pragma once

class ItemsController;
class UIController;

// The board on the main scene's board screen: the 63 cells of each board in the screen's grid, the
// chip template and its effect templates in the catalog, the board controller with its layout, the
// per-mode container, the inventory and its button, the storage box and the selected-chip bar.
void buildBoard(UIController* ui, ItemsController* items);
