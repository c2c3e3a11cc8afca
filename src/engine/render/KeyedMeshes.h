#pragma once

// Mesh indices with no meshes behind them: each key gets the next index the first time it
// is asked for, so a frame built with no window names its meshes as a window's would.

#include <map>
#include <string>

#include "engine/render/MeshIndex.h"

class KeyedMeshes : public MeshIndex {
public:
    int Find(const std::string& key) override {
        return indices_.try_emplace(key, static_cast<int>(indices_.size())).first->second;
    }

private:
    std::map<std::string, int> indices_;
};
