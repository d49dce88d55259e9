/*
 * Rebuilds a standalone font file for embedding from single tables, which the caller hands over
 * through a TableReader. Either a TrueType font is cut down to the glyphs in use, or a CFF font is
 * repacked whole. The PDF writer tries the subset first and turns to the whole font when that
 * comes back empty. Both ways end in one assembly step that lays out the table directory, padding
 * and checksums. The PostScript name is parsed separately, from the name table alone.
 */
#include "core/report/pdffont.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace talvane::report::pdf {

namespace {

// Big-endian read that gives 0 outside the array. A truncated table therefore reads as zeros,
// which callers can't tell from a stored 0, so they check sizes themselves where it matters.
quint16 u16(const QByteArray& b, qsizetype at) {
    if (at < 0 || at + 2 > b.size()) return 0;
    return quint16((quint8(b[at]) << 8) | quint8(b[at + 1]));
}

quint32 u32(const QByteArray& b, qsizetype at) {
    if (at < 0 || at + 4 > b.size()) return 0;
    return (quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16) | (quint32(quint8(b[at + 2])) << 8) |
           quint32(quint8(b[at + 3]));
}

void put16(QByteArray& b, quint16 v) {
    b.append(char(v >> 8));
    b.append(char(v & 0xff));
}

void put32(QByteArray& b, quint32 v) {
    put16(b, quint16(v >> 16));
    put16(b, quint16(v & 0xffff));
}

// Overwrites four bytes already there and checks no range: the caller must know that `at + 4`
// fits.
void set32(QByteArray& b, qsizetype at, quint32 v) {
    b[at] = char(v >> 24);
    b[at + 1] = char((v >> 16) & 0xff);
    b[at + 2] = char((v >> 8) & 0xff);
    b[at + 3] = char(v & 0xff);
}

// Sum of big-endian 32-bit words, wrapping at 32 bits, with a short tail filled up with zeros.
// Bytes 00 00 00 01 80 give 1 + 0x80000000 = 0x80000001, the same as after padding, so assemble()
// can pass unpadded tables.
quint32 checksum(const QByteArray& b) {
    quint32 sum = 0;
    const qsizetype n = b.size();
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) sum += u32(b, i);
    if (i < n) {
        char tail[4] = {0, 0, 0, 0};
        std::memcpy(tail, b.constData() + i, size_t(n - i));
        sum += (quint32(quint8(tail[0])) << 24) | (quint32(quint8(tail[1])) << 16) | (quint32(quint8(tail[2])) << 8) |
               quint32(quint8(tail[3]));
    }
    return sum;
}

// Assembles an sfnt file from its tables (the map keeps them sorted by tag,
// as the table directory must be) and sets head.checkSumAdjustment.
QByteArray assemble(quint32 version, std::map<std::string, QByteArray> tables) {
    auto head = tables.find("head");
    // Both the checksum of head and the sum over the file are taken with this field at zero; its
    // value goes in last.
    if (head != tables.end() && head->second.size() >= 12) set32(head->second, 8, 0);
    const quint16 count = quint16(tables.size());
    quint16 power = 1, log2 = 0;
    // Largest power of two not above the table count, for the directory's binary search fields.
    // Nine tables give power 8 and log2 3, so the fields are 128, 3 and 16.
    while (power * 2 <= count) { power *= 2; ++log2; }
    QByteArray out;
    put32(out, version);
    put16(out, count);
    put16(out, quint16(power * 16));
    put16(out, log2);
    put16(out, quint16(count * 16 - power * 16));
    quint32 offset = 12 + 16 * quint32(count);
    for (const auto& [tag, data] : tables) {
        out.append(tag.data(), 4);
        put32(out, checksum(data));
        put32(out, offset);
        put32(out, quint32(data.size()));
        // The directory keeps the real length, but offsets advance by the length rounded up to
        // four (54 becomes 56). This must match the padding written in the second loop.
        offset += (quint32(data.size()) + 3) & ~3u;
    }
    qsizetype headAt = -1;
    for (const auto& [tag, data] : tables) {
        if (tag == "head") headAt = out.size();
        out.append(data);
        while (out.size() % 4) out.append('\0');
    }
    if (headAt >= 0 && head->second.size() >= 12) set32(out, headAt + 8, 0xB1B0AFBAu - checksum(out));
    return out;
}

} // namespace

QByteArray subsetTrueType(const TableReader& table, const std::vector<bool>& used) {
    QByteArray head = table("head");
    const QByteArray maxp = table("maxp"), loca = table("loca"), glyf = table("glyf");
    if (head.size() < 54 || maxp.size() < 6 || loca.isEmpty() || glyf.isEmpty()) return {};
    const int numGlyphs = u16(maxp, 4);
    const bool longLoca = u16(head, 50) != 0;
    // loca has one entry more than there are glyphs, so offset(g + 1) is valid for the last glyph
    // too.
    if (loca.size() < (numGlyphs + 1) * (longLoca ? 4 : 2)) return {};
    // The short format stores half the offset: an entry of 100 means byte 200.
    auto offset = [&](int g) -> qsizetype { return longLoca ? qsizetype(u32(loca, g * 4)) : qsizetype(u16(loca, g * 2)) * 2; };
    auto glyphData = [&](int g) -> QByteArray {
        const qsizetype a = offset(g), b = offset(g + 1);
        if (b <= a || b > glyf.size()) return {};
        return glyf.mid(a, b - a);
    };

    // The glyphs to keep: .notdef, the used ones, and the components of
    // composite glyphs (which may be composites themselves).
    std::vector<bool> keep(size_t(numGlyphs), false);
    std::vector<int> todo;
    auto mark = [&](int g) {
        if (g >= 0 && g < numGlyphs && !keep[size_t(g)]) {
            keep[size_t(g)] = true;
            todo.push_back(g);
        }
    };
    mark(0);
    for (size_t g = 0; g < used.size(); ++g)
        if (used[g]) mark(int(g));
    while (!todo.empty()) {
        const int g = todo.back();
        todo.pop_back();
        const QByteArray d = glyphData(g);
        // A negative contour count marks a composite glyph. Its components start after the
        // ten-byte glyph header.
        if (d.size() < 10 || qint16(u16(d, 0)) >= 0) continue;
        qsizetype at = 10;
        for (;;) {
            if (at + 4 > d.size()) break;
            const quint16 flags = u16(d, at);
            mark(u16(d, at + 2));
            // Component records vary in length: flags and glyph id, then arguments as words or
            // bytes, then an optional scale. Flags 0x0029 mean word arguments, one scale and more
            // to follow: 4 + 4 + 2 = 10 bytes.
            at += 4 + ((flags & 0x0001) ? 4 : 2);
            if (flags & 0x0008) at += 2;
            else if (flags & 0x0040) at += 4;
            else if (flags & 0x0080) at += 8;
            if (!(flags & 0x0020)) break;
        }
    }

    // Glyph ids stay as they are; the font ends after the last glyph kept.
    int count = numGlyphs;
    while (count > 1 && !keep[size_t(count - 1)]) --count;

    QByteArray newGlyf, newLoca;
    newLoca.reserve((count + 1) * 4);
    for (int g = 0; g < count; ++g) {
        // A dropped glyph gets the same offset as the glyph after it, which is how loca expresses
        // an empty outline.
        put32(newLoca, quint32(newGlyf.size()));
        if (!keep[size_t(g)]) continue;
        newGlyf.append(glyphData(g));
        while (newGlyf.size() % 4) newGlyf.append('\0');
    }
    put32(newLoca, quint32(newGlyf.size()));
    head[50] = 0;
    head[51] = 1;   // long loca offsets

    // Horizontal metrics: one full entry per glyph, zero for the glyphs
    // dropped (the document gives its own widths; zeros compress to nothing).
    QByteArray hhea = table("hhea");
    const QByteArray hmtx = table("hmtx");
    const int metrics = u16(hhea, 34);
    if (hhea.size() < 36 || metrics < 1 || hmtx.size() < metrics * 4) return {};
    QByteArray newHmtx;
    newHmtx.reserve(count * 4);
    for (int g = 0; g < count; ++g) {
        if (!keep[size_t(g)]) {
            put32(newHmtx, 0);
            continue;
        }
        // Glyphs past the last full entry share its advance and store only a bearing. With 3
        // metrics, glyph 5 takes its advance at byte 8 and its bearing at 12 + 2 * 2 = 16.
        const int m = std::min(g, metrics - 1);
        put16(newHmtx, u16(hmtx, m * 4));
        put16(newHmtx, g < metrics ? u16(hmtx, g * 4 + 2) : u16(hmtx, metrics * 4 + (g - metrics) * 2));
    }
    hhea[34] = char(count >> 8);
    hhea[35] = char(count & 0xff);
    QByteArray newMaxp = maxp;
    newMaxp[4] = char(count >> 8);
    newMaxp[5] = char(count & 0xff);

    std::map<std::string, QByteArray> tables{{"head", head},     {"maxp", newMaxp}, {"loca", newLoca},
                                             {"glyf", newGlyf}, {"hhea", hhea},    {"hmtx", newHmtx}};
    // Instructions in the kept glyphs may depend on these tables, so they are copied unchanged
    // when the font has them.
    for (const char* tag : {"cvt ", "fpgm", "prep"}) {
        QByteArray t = table(tag);
        if (!t.isEmpty()) tables.emplace(tag, std::move(t));
    }
    return assemble(0x00010000u, std::move(tables));
}

QByteArray wholeOpenType(const TableReader& table) {
    std::map<std::string, QByteArray> tables;
    for (const char* tag : {"CFF ", "CFF2", "head", "hhea", "hmtx", "maxp", "OS/2", "name", "cmap", "post", "VORG"}) {
        QByteArray t = table(tag);
        if (!t.isEmpty()) tables.emplace(tag, std::move(t));
    }
    if (!tables.count("CFF ") && !tables.count("CFF2")) return {};
    return assemble(0x4F54544Fu /* OTTO */, std::move(tables));
}

// Returns the first usable UTF-16 record (platform 0 or 3) at once; a single-byte platform 1 name
// serves only if none turns up.
QByteArray postScriptName(const QByteArray& name) {
    const int count = u16(name, 2);
    const qsizetype strings = u16(name, 4);
    QByteArray fallback;
    for (int i = 0; i < count; ++i) {
        const qsizetype rec = 6 + qsizetype(i) * 12;
        if (rec + 12 > name.size()) break;
        const quint16 platform = u16(name, rec), nameId = u16(name, rec + 6);
        const qsizetype len = u16(name, rec + 8), off = strings + u16(name, rec + 10);
        // The range check also covers the unchecked byte reads below.
        if (nameId != 6 || off + len > name.size()) continue;
        QByteArray out;
        if (platform == 3 || platform == 0) {
            for (qsizetype k = 0; k + 1 < len; k += 2) {
                const quint16 c = u16(name, off + k);
                if (c > 32 && c < 127) out.append(char(c));
            }
            if (!out.isEmpty()) return out;
        } else if (platform == 1) {
            for (qsizetype k = 0; k < len; ++k) {
                const char c = name[off + k];
                if (c > 32 && c < 127) out.append(c);
            }
            if (fallback.isEmpty()) fallback = out;
        }
    }
    return fallback;
}

} // namespace talvane::report::pdf
