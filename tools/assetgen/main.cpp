// carewynd_assetgen: builds the game's pictures, sounds and particle files from the
// manifest, or draws a contact sheet of the pictures or a listening sheet of the
// sounds already built.
//
//   carewynd_assetgen --manifest assets/manifest.txt --svg assets/svg --out DIR
//                     [--code KIND=FILE]... [--jobs N] [--stamp FILE] [--quiet]
//   carewynd_assetgen --manifest assets/manifest.txt --out DIR --contact-sheet FILE.png
//   carewynd_assetgen --manifest assets/manifest.txt --out DIR --listening-sheet FILE.html
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "tools/assetgen/generate.h"
#include "tools/assetgen/picture/contact_sheet.h"
#include "tools/assetgen/sound/listening_sheet.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: carewynd_assetgen --manifest FILE --out DIR [--svg DIR] "
                 "[--code KIND=FILE]... [--jobs N] [--stamp FILE] [--quiet] "
                 "[--contact-sheet FILE.png | --listening-sheet FILE.html]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    assetgen::GenerateOptions options;
    std::string stamp;
    std::string contactSheet;
    std::string listeningSheet;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--quiet") {
            options.quiet = true;
        } else if (!hasValue) {
            return usage();
        } else if (arg == "--manifest") {
            options.manifest = argv[++i];
        } else if (arg == "--svg") {
            options.svgDir = argv[++i];
        } else if (arg == "--out") {
            options.outDir = argv[++i];
        } else if (arg == "--stamp") {
            stamp = argv[++i];
        } else if (arg == "--contact-sheet") {
            contactSheet = argv[++i];
        } else if (arg == "--listening-sheet") {
            listeningSheet = argv[++i];
        } else if (arg == "--jobs") {
            options.jobs = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--code") {
            const std::string value = argv[++i];
            const auto equals = value.find('=');
            if (equals == std::string::npos) {
                return usage();
            }
            options.codeFiles[value.substr(0, equals)].emplace_back(value.substr(equals + 1));
        } else {
            return usage();
        }
    }
    if (options.manifest.empty() || options.outDir.empty()) {
        return usage();
    }
    if (!contactSheet.empty()) {
        return assetgen::writeContactSheet(options.manifest, options.outDir, contactSheet) ? 0 : 1;
    }
    if (!listeningSheet.empty()) {
        const bool written =
            assetgen::writeListeningSheet(options.manifest, options.outDir, listeningSheet);
        std::fprintf(written ? stdout : stderr, "listening sheet%s %s\n",
                     written ? ":" : " not written:", listeningSheet.c_str());
        return written ? 0 : 1;
    }
    assetgen::GenerateReport report;
    if (!assetgen::generate(options, report)) {
        return 1;
    }
    if (!stamp.empty()) {
        std::ofstream(stamp, std::ios::trunc) << "assets generated\n";
    }
    return 0;
}
