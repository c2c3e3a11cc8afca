#pragma once

// The meshes a frame can draw, by key ("cube", "quad", a model's name): a draw command
// names its mesh by the index this gives.

#include <string>

class MeshIndex {
public:
    virtual ~MeshIndex() = default;
    virtual int Find(const std::string& key) = 0;
};
