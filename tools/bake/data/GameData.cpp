/*
 * Turns the XML documents, texts and database scripts into cache entries and plans their paths in
 * the workshop's tree. Each source is read and its result stored under a key, and the path is then
 * added with that key. Documents and text records also claim their names, which later steps can
 * look up.
 */
#include "bake/data/GameData.h"

#include <SQLiteCpp/Database.h>
#include <pugixml.hpp>

#include "bake/core/BakeError.h"

namespace brackmoor::bake {
namespace {

void copyDocuments(Workshop& workshop, const std::string& from, const fs::path& to) {
    for (const auto& source : workshop.listSources(from, ".xml")) {
        // Parsed only so that malformed XML throws; what goes into the tree is the source itself,
        // byte for byte.
        workshop.readXml(source);
        // Folders below `from` are dropped, so a file name can occur just once across all the
        // folders that `bakeGameData` copies, or the claim throws.
        workshop.tree.claim(AssetKind::DOCUMENT, fs::path(source).filename(), source);
        workshop.tree.add(to / fs::path(source).filename(), workshop.cache.keep(workshop.readSource(source)));
    }
}

void joinTexts(Workshop& workshop) {
    pugi::xml_document joined;
    auto dataSet = joined.append_child("data-set");
    for (const auto& source : workshop.listSources("data/texts", ".xml")) {
        const auto topic = workshop.readXml(source);
        if (!topic.child("data-set")) throw BakeError(source, "its root must be <data-set>");
        for (const auto& record : topic.child("data-set").children("record")) {
            const std::string id = record.child_value("TID");
            if (id.empty()) throw BakeError(source, "a record has no <TID>");
            workshop.tree.claim(AssetKind::TEXT, id, source);
            // A deep copy, since `topic` and its nodes are gone after this round of the loop.
            dataSet.append_copy(record);
        }
    }
    workshop.tree.add("texts/texts.xml", workshop.cache.keep(toText(joined)));
}

std::string buildDatabase(const std::string& script) {
    const ScratchFolder scratch;
    const auto file = scratch.getPath() / "seed.db";
    // The database is a temporary that closes at the end of this statement, so the file is
    // complete when it is read. The scratch folder is removed after the read, and also when the
    // script throws.
    SQLite::Database(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE).exec(script);
    return readFile(file);
}

void seedDatabases(Workshop& workshop) {
    for (const auto& source : workshop.listSources("data/userdata", ".sql")) {
        const auto script = workshop.readSource(source);
        // The first word sets the database apart from other results made from the same script. The
        // key does not cover `buildDatabase` itself: after a change there, old entries are still
        // used unless the word changes too.
        const auto key = makeKey({"database", script});
        if (!workshop.cache.has(key)) blame(source, [&] { workshop.cache.store(key, buildDatabase(script)); });
        workshop.tree.add("userdata" / fs::path(source).filename().replace_extension(".db"), key);
    }
}

}  // namespace

void bakeGameData(Workshop& workshop) {
    copyDocuments(workshop, "data/definitions", "definitions");
    copyDocuments(workshop, "data/definitions_on_demand", "definitions_on_demand");
    copyDocuments(workshop, "data/particles", "particles");
    copyDocuments(workshop, "data/layouts", "swf/" + workshop.target.getScaleName());
    joinTexts(workshop);
    seedDatabases(workshop);
}

}  // namespace brackmoor::bake
