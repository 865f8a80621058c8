// The largest all-opaque rectangle, row by row: each column's run of opaque texels ending
// at the row is a bar, and the largest rectangle under the bars is found with a stack.
#include "engine/image/opaque_interior.h"

#include <vector>

namespace engine {

TexelRect findOpaqueInterior(const Texture& texture) {
    TexelRect best;
    if (texture.empty()) {
        return best;
    }
    const int width = texture.width;
    std::vector<int> run(static_cast<std::size_t>(width) + 1, 0);  // the last bar stays 0
    std::vector<int> stack;
    stack.reserve(run.size());
    long bestArea = 0;
    for (int row = 0; row < texture.height; ++row) {
        const std::uint32_t* texels = texture.pixels.data() + static_cast<long>(row) * width;
        for (int x = 0; x < width; ++x) {
            // Alpha is the byte at the top of the packed pixel (R, G, B, A in memory order).
            run[static_cast<std::size_t>(x)] =
                (texels[x] >> 24) == 255 ? run[static_cast<std::size_t>(x)] + 1 : 0;
        }
        stack.clear();
        for (int x = 0; x <= width; ++x) {
            const int height = run[static_cast<std::size_t>(x)];
            while (!stack.empty() && run[static_cast<std::size_t>(stack.back())] >= height) {
                const int barHeight = run[static_cast<std::size_t>(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long area = static_cast<long>(barHeight) * (x - left);
                if (area > bestArea) {
                    bestArea = area;
                    best = {left, row + 1 - barHeight, x, row + 1};
                }
            }
            stack.push_back(x);
        }
    }
    return best;
}

}  // namespace engine
