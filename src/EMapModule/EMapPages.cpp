/*
 * Registers the map record types and a factory that builds the map page on request.
 */
#include "EMapPages.h"

#include "EMapMainWidget.h"
#include "MapDBInfo.h"
#include "PageRegistry.h"

#include <QMetaType>

void EMapPages::registerWith(PageRegistry &pages)
{
    // Queued connections look argument types up by name, and a non-const reference keeps its '&'
    // there, so both spellings are registered.
    qRegisterMetaType<MapDBInfo>("MapDBInfo");
    qRegisterMetaType<MapDBInfo>("MapDBInfo&");
    qRegisterMetaType<MapDevDBInfo>("MapDevDBInfo");
    qRegisterMetaType<MapDevDBInfo>("MapDevDBInfo&");
    pages.addPage(PageId::Emap, [](const PageRegistry::Request &request) {
        auto *map = new EMapMainWidget(request.parent);
        PageRegistry::Built built;
        built.widget = map;
        built.retranslate = [map] { map->translateLanguage(); };
        return built;
    });
}
