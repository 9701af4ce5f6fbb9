/*
 * Prepares the font files under root/fonts. writeFonts takes the source paths, checks that they
 * exist, copies the Latin font and both licence texts, then runs the fontTools subsetter through
 * the shell to cut the CJK collection down to the characters that are needed. That set is the keep
 * file's text plus what iconv can decode from the GB2312 double-byte range, and it reaches the
 * subsetter through a temporary text file.
 */
#include "Fonts.h"

#include "Atlas.h"

#include <iconv.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ag {

namespace fs = std::filesystem;

FontSources findFontSources() {
    FontSources s;
    s.sans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
    s.sansBold = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
    s.cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    s.sansLicence = "/usr/share/doc/fonts-liberation2/copyright";
    s.cjkLicence = "/usr/share/doc/fonts-wqy-microhei/copyright";
    return s;
}

namespace {

// Every character of the GB2312 code page (the encoding of the game's display texts).
std::string gb2312Repertoire() {
    iconv_t cd = iconv_open("UTF-8", "GB2312");
    if (cd == (iconv_t)-1)
        return {};
    std::string out;
    // Lead bytes A1 to F7 and trail bytes A1 to FE give 87 * 94 = 8178 pairs; unassigned ones fail
    // to convert and are skipped.
    for (int hi = 0xA1; hi <= 0xF7; ++hi)
        for (int lo = 0xA1; lo <= 0xFE; ++lo) {
            char in[2] = {char(hi), char(lo)};
            char buf[8];
            char* ip = in;
            char* op = buf;
            size_t il = 2, ol = sizeof buf;
            // Puts the converter back in its initial state, so a rejected pair cannot affect the
            // next one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &ip, &il, &op, &ol) != (size_t)-1)
                out.append(buf, op - buf);
        }
    iconv_close(cd);
    return out;
}

bool copyFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    // fs::copy_file does not create directories, so the target's parent has to be made first.
    makeDirs(fs::path(to).parent_path().string());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec)
        std::fprintf(stderr, "assetgen: cannot copy %s: %s\n", from.c_str(), ec.message().c_str());
    return !ec;
}

}  // namespace

bool writeFonts(const std::string& root, const FontSources& src, const std::string& keepFile) {
    for (const std::string& f : {src.sans, src.cjk, src.sansLicence, src.cjkLicence})
        if (!fs::exists(f)) {
            std::fprintf(stderr, "assetgen: missing %s (run scripts/install-deps)\n", f.c_str());
            return false;
        }
    if (!copyFile(src.sans, root + "/fonts/Arial.ttf") ||
        !copyFile(src.sansLicence, root + "/fonts/Arial.LICENSE.txt") ||
        !copyFile(src.cjkLicence, root + "/fonts/chinese.LICENSE.txt"))
        return false;
    std::ifstream keep(keepFile);
    std::stringstream ks;
    ks << keep.rdbuf();
    std::string chars = gb2312Repertoire();
    if (chars.empty()) {
        std::fprintf(stderr, "assetgen: iconv has no GB2312 converter\n");
        return false;
    }
    std::string text = ks.str() + chars;
    std::string textFile = root + "/fonts/.subset-chars.txt";
    writeText(textFile, text);
    // Font number 0 is the first face of the .ttc collection. The --unicodes ranges are kept in
    // addition to the characters of the text file.
    std::string cmd =
        "/usr/bin/python3 -m fontTools.subset '" + src.cjk + "' --font-number=0 --text-file='" +
        textFile +
        "' --unicodes='U+0020-007E,U+00A0-00FF,U+2000-206F,U+3000-303F,U+FF00-FFEF'"
        " --layout-features='*' --no-hinting --desubroutinize --name-IDs='*' --name-legacy"
        " --name-languages='*' --output-file='" +
        root + "/fonts/chinese.ttf'";
    int rc = std::system(cmd.c_str());
    // Removed before rc is looked at, so that a failed run leaves no temporary file behind either.
    fs::remove(textFile);
    if (rc != 0) {
        std::fprintf(stderr, "assetgen: pyftsubset failed (python3-fonttools is needed)\n");
        return false;
    }
    return true;
}

}  // namespace ag
