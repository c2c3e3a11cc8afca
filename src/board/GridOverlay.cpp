/*
 * Rebuilds the grid lines on each update from the public settings and hands them to a LineSet on
 * the same object, found or added on first use. Each grid fills a box with lines along the three
 * axes and is counted before memory is reserved, so an oversized one is refused cheaply. Disabling
 * empties the LineSet, and the next update fills it again.
 */
#include "board/GridOverlay.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"

namespace {

// How many steps fit in `size` (0, s, 2s, ... while <= size); a little slack keeps the
// last line when size is a multiple of the step that floats cannot hit exactly.
long StepCount(float size, float step) {
    if (size < 0.0f) return 0;
    // The extra one is the line at 0: size 10 with step 5 gives 3. Size 1 with step 0.1f divides
    // to just under 10, which the slack lifts over, giving 11.
    return static_cast<long>(std::floor(static_cast<double>(size) / step + 1e-4)) + 1;
}

}  // namespace

void GridOverlay::CreateLineMaterial() {
    lineMaterial = std::make_shared<Material>();
    lineMaterial->SetInt("_SrcBlend", Material::kBlendSrcAlpha);
    lineMaterial->SetInt("_DstBlend", Material::kBlendOneMinusSrcAlpha);
    lineMaterial->SetInt("_Cull", 0);
    lineMaterial->SetInt("_ZWrite", 0);
}

std::vector<LineSet::Line> GridOverlay::GridLines(float step, ColorRGBA color) const {
    std::vector<LineSet::Line> out;
    if (!(step > 0.0f)) return out;  // also NaN
    const long nx = StepCount(static_cast<float>(gridSizeX), step);
    const long ny = StepCount(static_cast<float>(gridSizeY), step);
    const long nz = StepCount(static_cast<float>(gridSizeZ), step);
    // Lines along x and z for each height, then the upright ones: 3 positions on each axis give 3
    // * 6 + 3 * 3 = 27.
    const double total = static_cast<double>(ny) * (nz + nx) + static_cast<double>(nz) * nx;
    if (total > static_cast<double>(kMaxLines)) {
        // This runs again on each update, so the flag keeps the error to one message per
        // component, shared by both grids.
        if (!reportedTooMany_)
            Log::Error("Grid overlay skipped: step {0} gives {1} lines, more than {2}", step,
                       static_cast<long long>(total), static_cast<unsigned long>(kMaxLines));
        reportedTooMany_ = true;
        return out;
    }
    out.reserve(static_cast<size_t>(total));

    const float x0 = startX, y0 = startY, z0 = startZ;
    // Lines span the full size even when the step does not divide it: size 10 with step 4 puts
    // them at 0, 4 and 8, each 10 long.
    const float w = static_cast<float>(gridSizeX);
    const float h = static_cast<float>(gridSizeY);
    const float d = static_cast<float>(gridSizeZ);
    for (long iy = 0; iy < ny; ++iy) {
        const float y = static_cast<float>(iy) * step;
        for (long iz = 0; iz < nz; ++iz) {
            const float z = static_cast<float>(iz) * step;
            out.push_back({{x0, y0 + y, z0 + z}, {x0 + w, y0 + y, z0 + z}, color});
        }
        for (long ix = 0; ix < nx; ++ix) {
            const float x = static_cast<float>(ix) * step;
            out.push_back({{x0 + x, y0 + y, z0}, {x0 + x, y0 + y, z0 + d}, color});
        }
    }
    // Upright lines do not depend on the height index; inside the loop above each would be added
    // ny times.
    for (long iz = 0; iz < nz; ++iz) {
        const float z = static_cast<float>(iz) * step;
        for (long ix = 0; ix < nx; ++ix) {
            const float x = static_cast<float>(ix) * step;
            out.push_back({{x0 + x, y0, z0 + z}, {x0 + x, y0 + h, z0 + z}, color});
        }
    }
    return out;
}

std::vector<LineSet::Line> GridOverlay::BuildLines() const {
    std::vector<LineSet::Line> out;
    if (showSub) out = GridLines(smallStep, subColor);
    if (showMain) {
        auto main = GridLines(largeStep, mainColor);
        out.insert(out.end(), main.begin(), main.end());
    }
    return out;
}

void GridOverlay::Update() {
    if (!lineMaterial) CreateLineMaterial();
    if (!lines_) {
        lines_ = gameObject().GetComponent<LineSet>();
        if (!lines_) lines_ = gameObject().AddComponent<LineSet>();
    }
    lines_->lines = BuildLines();
}

void GridOverlay::OnDisable() {
    if (lines_) lines_->Clear();
}
