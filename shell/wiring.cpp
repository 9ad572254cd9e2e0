// wiring.cpp -- the calls that go up the layers by design, wired here and nowhere else
#include "core/menu_record.h"
#include "menus/menu_catalogue.h"

// The night's actions open the next menu, and the catalogue is built from those actions.
extern const MenuOpener menuOpener = CatalogueOpenMenu;
