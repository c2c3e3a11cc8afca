/*
 * Looks levels up by id and builds the list from parsed JSON. Loading checks the root and every
 * entry, leaves the fields to the level's own from_json, and adds the level's identity to a field
 * error before passing it up. Repeated ids are not rejected, and a lookup then finds the earlier
 * one.
 */
#include "level/LevelCollection.h"

#include <utility>

#include "level/JsonFields.h"

LevelModel* LevelCollection::GetLevel(int level) {
    for (auto& model : levels)
        if (model.id == level) return &model;
    return nullptr;
}

const LevelModel* LevelCollection::GetLevel(int level) const {
    return const_cast<LevelCollection*>(this)->GetLevel(level);
}

void LevelCollection::Add(LevelModel level) {
    levels.push_back(std::move(level));
}

void from_json(const nlohmann::json& j, LevelCollection& collection) {
    using json_fields::TypeName;
    if (!j.is_object())
        throw JsonFieldError("", "expected an object holding \"levels\", got " + TypeName(j));
    const auto& list = json_fields::Required(j, "levels");
    if (!list.is_array())
        throw JsonFieldError("levels", "expected an array, got " + TypeName(list));
    // Filled apart and moved in at the end, so a throw half-way leaves the collection's old levels
    // as they were.
    std::deque<LevelModel> levels;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        const std::string byIndex = "level at index " + std::to_string(i);
        if (!entry.is_object()) {
            JsonFieldError error("", "expected an object, got " + TypeName(entry));
            error.SetRecord(byIndex);
            throw error;
        }
        LevelModel level;
        try {
            from_json(entry, level);
        } catch (JsonFieldError& e) {
            // Only to name the level; the error goes on up.
            const auto id = entry.find("id");
            // With id 12 and a bad board the error says "level 12"; when the id itself is at
            // fault, the index is used.
            const bool named = id != entry.end() && id->is_number_integer() && e.Field() != "id";
            e.SetRecord(named ? "level " + id->dump() : byIndex);
            throw;
        }
        levels.push_back(std::move(level));
    }
    collection.levels = std::move(levels);
}
