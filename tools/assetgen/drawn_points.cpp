/*
 * Each picture row's look is parsed into settings, the declared points become text lines, and the
 * result is compared with the file on disk before any write. Coordinates stay text throughout, so
 * nothing here checks that they are numbers.
 */
#include "tools/assetgen/drawn_points.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace assetgen {

std::string drawnPointsText(const Manifest& manifest) {
    std::ostringstream out;
    out << "# picture point x y: a held tool's working end (tip), a figure's eyes (eye) or the "
           "lowest row an instruction panel's caption needs (floor), in the picture's pixels "
           "from its bottom-left corner\n";
    for (const ManifestRow& row : manifest.rows) {
        if (row.kind != "picture") {
            continue;
        }
        const Look look = parseLook(row.look);
        if (look.recipe == "panel") {
            // The caption's bubble ends `drop` above the picture's bottom edge.
            out << row.file << " floor 0 " << look.get("drop", "0") << '\n';
            continue;
        }
        for (const std::string point : {"tip", "eye"}) {
            if (point == "eye" && look.recipe != "figure") {
                continue;
            }
            // An absent setting comes back as "", which has no comma and so gives no line. For a
            // row `a.png`, `tip=12,40` becomes `a.png tip 12 40`.
            const std::string value = look.get(point);
            const auto comma = value.find(',');
            if (comma != std::string::npos) {
                out << row.file << ' ' << point << ' ' << value.substr(0, comma) << ' '
                    << value.substr(comma + 1) << '\n';
            }
        }
    }
    return out.str();
}

bool writeDrawnPoints(const Manifest& manifest, const std::filesystem::path& folder) {
    const std::string text = drawnPointsText(manifest);
    const auto path = folder / kDrawnPointsFile;
    {
        std::ifstream in(path, std::ios::binary);
        const std::string old{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The buffer iterators leave the stream's flags alone, so `in` still tells whether the
        // file opened.
        if (in && old == text) {
            return true;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing first lets a failed buffered write show in the result.
    return static_cast<bool>(out.flush());
}

}  // namespace assetgen
