// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/pdfdocument.h"

#include "output/pdffont.h"

#include <QDateTime>
#include <QFontDatabase>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <QTextItem>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <vector>
#include <zlib.h>

namespace k9 {
namespace {

// Report pixels (1/96 inch) to PDF points.
constexpr double kPointsPerPixel = 0.75;

// A page's content stream as it is written: appending to it is the writer's busiest work.
class Buffer {
public:
    // Each append goes to a std::string, whose growth is amortised. startPage reserves 256 KiB so
    // a typical page does not reallocate.
    Buffer& operator+=(char c) {
        s_.push_back(c);
        return *this;
    }
    Buffer& operator+=(const char* text) {
        s_.append(text);
        return *this;
    }
    Buffer& operator+=(const QByteArray& bytes) { return *this += QByteArrayView(bytes); }
    Buffer& operator+=(QByteArrayView bytes) {
        s_.append(bytes.data(), static_cast<std::size_t>(bytes.size()));
        return *this;
    }
    Buffer& operator+=(const std::string& bytes) {
        s_.append(bytes);
        return *this;
    }
    void append(const char* data, std::ptrdiff_t n) { s_.append(data, static_cast<std::size_t>(n)); }
    void clear() { s_.clear(); }
    void reserve(std::size_t n) { s_.reserve(n); }
    // The view stays valid only until the next append or clear.
    QByteArrayView view() const { return QByteArrayView(s_.data(), static_cast<qsizetype>(s_.size())); }

private:
    std::string s_;
};

// A number with up to `decimals` decimals, trailing zeros dropped.
template <typename Out> void appendNumber(Out& out, double v, int decimals = 2) {
    // Half of the last printed unit for 0 to 4 decimals. Anything smaller would round to zero, and
    // could print as "-0", so it is written as a plain "0". For example, v = -0.004 with 2
    // decimals gives "0".
    static constexpr double kHalf[] = {0.5, 0.05, 0.005, 0.0005, 0.00005};
    if (std::abs(v) < kHalf[std::clamp(decimals, 0, 4)]) {
        out += '0';
        return;
    }
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    char* end = r.ptr;
    // Trimming applies only with decimals, so that 100 with 0 decimals keeps its zeros. With 2
    // decimals, 12.50 becomes "12.5" and 3.00 becomes "3".
    if (decimals > 0) {
        while (end > buf && end[-1] == '0')
            --end;
        if (end > buf && end[-1] == '.')
            --end;
    }
    out.append(buf, end - buf);
}

QByteArray number(double v, int decimals = 2) {
    QByteArray out;
    appendNumber(out, v, decimals);
    return out;
}

// A text string of the document information: UTF-16BE with its byte order mark.
QByteArray textString(const QString& text) {
    // Each UTF-16 unit becomes four upper-case hex digits, so "A" gives "<FEFF0041>". A character
    // outside the BMP comes out as its two surrogate units.
    QByteArray out("<FEFF");
    for (QChar c : text)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    out += '>';
    return out;
}

// A glyph number as the two bytes of an Identity-H code in a literal string.
void appendCode(std::string& out, quint16 glyph) {
    // High byte first. Parentheses and the backslash delimit literal strings, so they are escaped.
    // CR and LF are written as escapes so a reader does not turn raw line ends into a single
    // newline. For example, glyph 0x0A28 becomes "\n\(".
    for (const char b : {static_cast<char>(glyph >> 8), static_cast<char>(glyph & 0xff)}) {
        if (b == '(' || b == ')' || b == '\\') {
            out += '\\';
            out += b;
        } else if (b == '\r') {
            out += "\\r";
        } else if (b == '\n') {
            out += "\\n";
        } else {
            out += b;
        }
    }
}

// Alpha is ignored. An invalid colour matches only another invalid one, so the first colour set
// after forgetGraphics is always written.
bool sameColor(const QColor& a, const QColor& b) {
    return a.isValid() == b.isValid() && a.rgb() == b.rgb();
}

} // namespace

// A QPaintEngine that writes a PDF 1.4 file straight to the device. Object ids come from
// newObject, and each offset is recorded when its object is written. Each page's content is
// collected in content_ and written as a stream when the page ends. Fonts, resources, the page
// tree, catalog, info and xref table are written at end(). Graphics state already written is
// cached in g_ so repeated colours, widths and fonts are not written again.
class PdfPaintEngine : public QPaintEngine {
public:
    // Declaring every feature makes QPainter hand all drawing to this engine instead of emulating
    // parts of it.
    explicit PdfPaintEngine(QIODevice& out) : QPaintEngine(QPaintEngine::AllFeatures), out_(out) {}

    QString title;
    QString creator;
    // 210 × 297 mm at 96 pixels per inch: 210 / 25.4 × 96 ≈ 793.7.
    QSizeF nextPageSize{793.7, 1122.5}; // A4 portrait in report pixels
    // The size of the page being painted. It is also what metric() reports.
    QSizeF pageSize = nextPageSize;

    // Only the first begin writes the header and reserves the catalog, page tree, resources and
    // info objects. Because offsets_ starts with one slot, these get ids 1 to 4. A later begin
    // continues the same file, opening a page if none is open.
    bool begin(QPaintDevice*) override {
        if (!started_) {
            started_ = true;
            write(QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"));
            catalog_ = newObject();
            pagesId_ = newObject();
            resources_ = newObject();
            info_ = newObject();
        }
        if (!inPage_)
            startPage();
        return !failed_;
    }

    // Writing the trailer here means the painter's end completes the file.
    bool end() override {
        if (inPage_)
            finishPage();
        finishFile();
        return !failed_;
    }

    Type type() const override { return QPaintEngine::User; }

    // While a page is open the new size waits for the next startPage, because the open page's y
    // flip and MediaBox use the old size.
    void setPageSize(const QSizeF& size) {
        nextPageSize = size;
        if (!inPage_)
            pageSize = size;
    }

    // Before the first begin there is nothing to finish; begin opens the first page itself.
    void newPage() {
        if (!started_)
            return; // the first page starts with the painter
        if (inPage_)
            finishPage();
        startPage();
    }

    // Pen, brush and transform are only remembered. Clip changes mark the clip dirty, and
    // ensureClip writes them lazily before the next drawing.
    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags flags = state.state();
        if (flags & DirtyPen)
            pen_ = state.pen();
        if (flags & DirtyBrush)
            brush_ = state.brush();
        if (flags & DirtyTransform)
            transform_ = state.transform();
        if (flags & DirtyClipEnabled) {
            clipEnabled_ = state.isClipEnabled();
            clipDirty_ = true;
        }
        if (flags & DirtyClipPath)
            setClip(state.clipPath(), state.clipOperation());
        if (flags & DirtyClipRegion) {
            QPainterPath path;
            path.addRegion(state.clipRegion());
            setClip(path, state.clipOperation());
        }
    }

    // Transforms up to TxScale (none, translate, scale) keep a rectangle axis-aligned, so the
    // short "re" form serves. Rotated or sheared rectangles become closed polygons.
    void drawRects(const QRectF* rects, int count) override {
        const bool fill = brush_.style() != Qt::NoBrush;
        const bool stroke = pen_.style() != Qt::NoPen;
        if (!fill && !stroke)
            return;
        prepare(fill, stroke);
        for (int i = 0; i < count; ++i) {
            if (transform_.type() <= QTransform::TxScale) {
                const QRectF r = transform_.mapRect(rects[i]);
                appendNumber(content_, r.x());
                content_ += ' ';
                appendNumber(content_, r.y());
                content_ += ' ';
                appendNumber(content_, r.width());
                content_ += ' ';
                appendNumber(content_, r.height());
                content_ += " re\n";
            } else {
                const QPolygonF polygon = transform_.map(QPolygonF(rects[i]));
                appendPolygon(polygon.constData(), static_cast<int>(polygon.size()), true);
            }
        }
        // One painting operator closes all the rectangles at once: B fills and strokes, f fills, S
        // strokes.
        content_ += fill && stroke ? "B\n" : fill ? "f\n" : "S\n";
    }

    // Each line is its own subpath, and a single S strokes them all.
    void drawLines(const QLineF* lines, int count) override {
        if (pen_.style() == Qt::NoPen)
            return;
        prepare(false, true);
        for (int i = 0; i < count; ++i) {
            appendPoint(transform_.map(lines[i].p1()));
            content_ += "m ";
            appendPoint(transform_.map(lines[i].p2()));
            content_ += "l\n";
        }
        content_ += "S\n";
    }

    // Fewer than two points draw nothing. A polyline is neither filled nor closed. OddEvenMode
    // selects the even-odd fill operators.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (count < 2)
            return;
        const bool fill = mode != PolylineMode && brush_.style() != Qt::NoBrush;
        const bool stroke = pen_.style() != Qt::NoPen;
        if (!fill && !stroke)
            return;
        prepare(fill, stroke);
        std::vector<QPointF> mapped(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            mapped[static_cast<std::size_t>(i)] = transform_.map(points[i]);
        appendPolygon(mapped.data(), count, mode != PolylineMode);
        paintPath(fill, stroke, mode == OddEvenMode);
    }

    void drawPath(const QPainterPath& path) override {
        const bool fill = brush_.style() != Qt::NoBrush;
        const bool stroke = pen_.style() != Qt::NoPen;
        if ((!fill && !stroke) || path.isEmpty())
            return;
        prepare(fill, stroke);
        appendPath(transform_.map(path));
        paintPath(fill, stroke, path.fillRule() == Qt::OddEvenFill);
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }

    // The source rectangle is cut out unless it covers the whole image. Each call writes the image
    // again as its own object, named Im1, Im2 and so on in call order.
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                   Qt::ImageConversionFlags) override {
        const QImage part = sr.toRect() == image.rect() ? image : image.copy(sr.toRect());
        if (part.isNull() || r.isEmpty())
            return;
        const int id = writeImage(part);
        const QByteArray name = "Im" + QByteArray::number(static_cast<qulonglong>(xobjects_.size() + 1));
        xobjects_.emplace_back(name, id);
        ensureClip();
        content_ += "q\n";
        appendMatrix(transform_.m11(), transform_.m12(), transform_.m21(), transform_.m22(), transform_.dx(),
                     transform_.dy());
        content_ += " cm\n";
        // Maps the image's unit square onto r. The negative height and the y + height offset
        // cancel the page's y flip, so the image's top row lands at r's top.
        appendMatrix(r.width(), 0, 0, -r.height(), r.x(), r.y() + r.height());
        content_ += " cm\n/" + name + " Do\nQ\n";
    }

    // The item's width is passed so the text is stretched to the width Qt laid out.
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        text(transform_, p, item.text(), item.font(), pen_.color(), item.width(), nullptr);
    }

    // Sets a text with its baseline at `at` (transformed by `m`), its width stretched to
    // `width` when positive, cut at `clip` when given.
    void text(const QTransform& m, const QPointF& at, const QString& s, const QFont& font,
              const QColor& color, double width, const QRectF* clip) {
        // Characters are grouped into runs that share an embedded font. The run's glyph codes and
        // the total advance in ems are collected first; then the clip, colour, bold mode,
        // horizontal scale and text matrix are written, followed by one Tj per run.
        if (s.isEmpty())
            return;
        const Resolved face = resolve(font);
        std::size_t runs = 0; // runs_ keeps its strings' room from text to text
        double em = 0;
        for (qsizetype i = 0; i < s.size(); ++i) {
            // A surrogate pair is joined into one code point, for example U+20B9F, and its low
            // half is skipped.
            char32_t ch = s[i].unicode();
            if (QChar::isHighSurrogate(ch) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
                ch = QChar::surrogateToUcs4(s[i], s[i + 1]);
                ++i;
            }
            // Control characters such as tab and newline have no glyph to set.
            if (ch < 0x20)
                continue;
            int which = face.font;
            quint16 glyph = which >= 0 ? fonts_[static_cast<std::size_t>(which)].font->glyph(ch) : 0;
            // The lookup order is the text's own font, then the fallbacks in order. If the text's
            // font cannot be embedded and no fallback has the character, the first fallback's
            // glyph 0 is used.
            if (glyph == 0) {
                for (int other : fallbacks()) {
                    const quint16 g = fonts_[static_cast<std::size_t>(other)].font->glyph(ch);
                    if (g != 0) {
                        which = other;
                        glyph = g;
                        break;
                    }
                }
                if (glyph == 0 && which < 0 && !fallbacks().empty())
                    which = fallbacks().front();
            }
            // With no embeddable font at all, the character is dropped.
            if (which < 0)
                continue;
            PdfFont& pf = *fonts_[static_cast<std::size_t>(which)].font;
            pf.use(glyph, ch);
            // A run is reused from runs_ with its string cleared, so its capacity carries over
            // from text to text.
            if (runs == 0 || runs_[runs - 1].font != which) {
                if (runs == runs_.size())
                    runs_.push_back(Run{which, {}});
                runs_[runs].font = which;
                runs_[runs].codes.clear();
                ++runs;
            }
            appendCode(runs_[runs - 1].codes, glyph);
            em += pf.advance(glyph);
        }
        if (runs == 0)
            return;
        double scale = 1;
        // Advances are in ems, so the natural width is em × size. For example, 5 ems at 16 px is
        // 80 px; a wanted width of 84 gives scale 1.05, written as "105 Tz".
        if (width > 0 && em > 0) {
            scale = width / (em * face.size);
            // A stretch within 0.2% is treated as none, avoiding Tz changes for rounding noise.
            if (std::abs(scale - 1) < 0.002 || scale <= 0)
                scale = 1;
        }
        ensureClip();
        // The q…Q around a clip discards whatever is set inside it, so the known state is saved
        // here and restored after Q.
        const Graphics outside = g_;
        if (clip) {
            content_ += "q\n";
            appendPolygon(m.map(QPolygonF(*clip)).constData(), 4, true);
            content_ += "W n\n";
        }
        setFill(color);
        // Emboldening uses render mode 2 (fill then stroke) with a stroke of size/30. For example,
        // a 15 px font gets a 0.5 px outline.
        if (face.bold) {
            setStroke(color);
            setLineWidth(face.size / 30);
        }
        content_ += "BT\n";
        if (face.bold != (g_.textRender == 2)) {
            g_.textRender = face.bold ? 2 : 0;
            content_ += face.bold ? "2 Tr\n" : "0 Tr\n";
        }
        if (scale != g_.textScale) {
            g_.textScale = scale;
            appendNumber(content_, scale * 100);
            content_ += " Tz\n";
        }
        const QPointF origin = m.map(at);
        // Without rotation or scale, the matrix only flips y back so glyphs stand upright on the
        // page's flipped axes. Otherwise the transform's second column is negated for the same
        // flip.
        if (m.type() == QTransform::TxNone || m.type() == QTransform::TxTranslate) {
            content_ += "1 0 0 -1 ";
            appendNumber(content_, origin.x());
            content_ += ' ';
            appendNumber(content_, origin.y());
        } else {
            appendMatrix(m.m11(), m.m12(), -m.m21(), -m.m22(), origin.x(), origin.y());
        }
        content_ += " Tm\n";
        for (std::size_t r = 0; r < runs; ++r) {
            const Run& run = runs_[r];
            // Tf is written only when the run's font or the size differs from what the page
            // already holds.
            if (run.font != g_.textFont || face.size != g_.textSize) {
                g_.textFont = run.font;
                g_.textSize = face.size;
                content_ += '/' + fonts_[static_cast<std::size_t>(run.font)].resource + ' ';
                appendNumber(content_, face.size);
                content_ += " Tf\n";
            }
            content_ += '(';
            content_ += run.codes;
            content_ += ")Tj\n";
        }
        content_ += "ET\n";
        if (clip) {
            content_ += "Q\n";
            g_ = outside;
        }
    }

    // The painter has no clip: a clip still in force here (from a painter state restored but
    // not yet passed on) ends.
    void dropClip() {
        // Marks the clip dirty only when one is enabled or already written, so a page without
        // clips gains no "Q q".
        if (clipEnabled_ || emittedClip_) {
            clipEnabled_ = false;
            clipDirty_ = true;
        }
    }

    // The cache is a function-local static, shared by all engines and keyed by family/style. Only
    // faces that have both the loca and hmtx tables are accepted.
    static bool embeddable(const QFont& font) {
        static QHash<QString, bool> known;
        const QRawFont raw = QRawFont::fromFont(font);
        const QString key = raw.familyName() + QChar(u'/') + raw.styleName();
        auto it = known.constFind(key);
        if (it != known.constEnd())
            return *it;
        // TrueType outlines: the glyphs' offsets are there (a CFF font has none).
        const bool ok = raw.isValid() && !raw.fontTable("loca").isEmpty() && !raw.fontTable("hmtx").isEmpty();
        known.insert(key, ok);
        return ok;
    }

private:
    struct Embedded {
        std::unique_ptr<PdfFont> font;
        QByteArray resource; // "F1"
        int object = 0;      // the Type0 font's object
    };
    struct Resolved {
        int font = -1;
        double size = 12;
        bool bold = false; // drawn emboldened: the family has no bold face of its own
    };
    struct Run {
        int font;
        std::string codes;
    };

    // Reserves an id now; its offset is filled in when beginObject writes it.
    int newObject() {
        offsets_.push_back(0);
        return static_cast<int>(offsets_.size() - 1);
    }

    // After the first short write nothing more is written, and end() and begin() report failure.
    // pos_ counts the bytes written, and becomes the xref offsets.
    void write(QByteArrayView bytes) {
        if (failed_)
            return;
        if (out_.write(bytes.data(), bytes.size()) != bytes.size())
            failed_ = true;
        pos_ += bytes.size();
    }

    void beginObject(int id) {
        offsets_[static_cast<std::size_t>(id)] = pos_;
        write(QByteArray::number(id) + " 0 obj\n");
    }

    void writeObject(int id, const QByteArray& body) {
        beginObject(id);
        write(body);
        write("\nendobj\n");
    }

    // A stream, deflated; `dict` holds the dictionary's own entries. The pages' content, the
    // bulk of a long printout, is deflated fast; the rest (fonts, once a file) tightly. The
    // deflated bytes go through one buffer kept from stream to stream.
    void writeStream(int id, const QByteArray& dict, QByteArrayView data, int level = 9) {
        // compressBound gives the worst-case deflated size. The buffer only grows, so it is reused
        // across streams.
        uLongf size = compressBound(static_cast<uLong>(data.size()));
        if (deflated_.size() < size)
            deflated_.resize(size);
        if (compress2(deflated_.data(), &size, reinterpret_cast<const Bytef*>(data.data()),
                      static_cast<uLong>(data.size()), level) != Z_OK) {
            failed_ = true;
            return;
        }
        beginObject(id);
        write("<< " + dict + " /Filter /FlateDecode /Length " +
              QByteArray::number(static_cast<qulonglong>(size)) + " >>\nstream\n");
        write(QByteArrayView(reinterpret_cast<const char*>(deflated_.data()), static_cast<qsizetype>(size)));
        write("\nendstream\nendobj\n");
    }

    // The base matrix scales report pixels to points and flips y so the origin is the top-left
    // corner. For A4 the page is 1122.5 × 0.75 ≈ 841.9 pt high. The q saves this base state so
    // ensureClip can return to it with "Q q".
    void startPage() {
        inPage_ = true;
        pageSize = nextPageSize;
        content_.clear();
        content_.reserve(1 << 18);
        appendMatrix(kPointsPerPixel, 0, 0, -kPointsPerPixel, 0, pageSize.height() * kPointsPerPixel);
        content_ += " cm\nq\n";
        forgetGraphics();
        emittedClip_ = false;
        clipDirty_ = true;
    }

    // The Q closes startPage's q. The content is deflated at level 1, and the page object follows
    // its contents and points to the one shared resources object.
    void finishPage() {
        inPage_ = false;
        content_ += "Q\n";
        const int contents = newObject();
        writeStream(contents, QByteArray(), content_.view(), 1);
        const int page = newObject();
        writeObject(page, "<< /Type /Page /Parent " + QByteArray::number(pagesId_) + " 0 R /MediaBox [0 0 " +
                              number(pageSize.width() * kPointsPerPixel) + ' ' +
                              number(pageSize.height() * kPointsPerPixel) + "] /Resources " +
                              QByteArray::number(resources_) + " 0 R /Contents " +
                              QByteArray::number(contents) + " 0 R >>");
        pages_.push_back(page);
        content_.clear();
    }

    // Fonts are written last because a subset is known only once every page has used its glyphs.
    // The Type0 font takes the id reserved in fontFor, which pages' resources already reference.
    void finishFile() {
        QByteArray fontDict;
        for (std::size_t i = 0; i < fonts_.size(); ++i) {
            Embedded& e = fonts_[i];
            const PdfFont& f = *e.font;
            const QByteArray program = f.subset();
            // The subset's tag: six capitals from the font's place and its glyphs, the same for
            // the same printout.
            QByteArray tag;
            // A 32-bit FNV-1a hash over at most 4096 bytes of the program. It is seeded with the
            // font's index so that equal programs still get distinct tags. Six base-26 digits then
            // become letters A–Z.
            quint32 h = 2166136261u + static_cast<quint32>(i);
            for (char c : program.left(4096))
                h = (h ^ static_cast<quint8>(c)) * 16777619u;
            for (int k = 0; k < 6; ++k) {
                tag += static_cast<char>('A' + h % 26);
                h /= 26;
            }
            const QByteArray name = tag + '+' + f.baseName();
            const int file = newObject();
            // Length1 is the font program's length before deflating.
            writeStream(file, "/Length1 " + QByteArray::number(program.size()), program);
            const int cmap = newObject();
            writeStream(cmap, QByteArray(), f.toUnicode());
            const int descriptor = newObject();
            writeObject(descriptor, "<< /Type /FontDescriptor /FontName /" + name + ' ' +
                                        f.descriptorValues() + " /FontFile2 " + QByteArray::number(file) +
                                        " 0 R >>");
            const int cid = newObject();
            writeObject(cid, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                                 " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                                 " /FontDescriptor " +
                                 QByteArray::number(descriptor) + " 0 R /DW 1000 /W " + f.widths() +
                                 " /CIDToGIDMap /Identity >>");
            writeObject(e.object, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                                      " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(cid) +
                                      " 0 R] /ToUnicode " + QByteArray::number(cmap) + " 0 R >>");
            fontDict += '/' + e.resource + ' ' + QByteArray::number(e.object) + " 0 R ";
        }
        QByteArray xobjects;
        for (const auto& [name, id] : xobjects_)
            xobjects += '/' + name + ' ' + QByteArray::number(id) + " 0 R ";
        writeObject(resources_, "<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font << " + fontDict +
                                    ">> /XObject << " + xobjects + ">> >>");
        QByteArray kids;
        for (int page : pages_)
            kids += QByteArray::number(page) + " 0 R ";
        writeObject(pagesId_, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                                  QByteArray::number(static_cast<qulonglong>(pages_.size())) + " >>");
        writeObject(catalog_, "<< /Type /Catalog /Pages " + QByteArray::number(pagesId_) + " 0 R >>");
        writeObject(
            info_, "<< /Title " + textString(title) + " /Creator " + textString(creator) + " /Producer " +
                       textString(creator) + " /CreationDate (D:" +
                       QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
                       "Z) >>");
        // Entry 0 heads the free list. Each entry is 20 bytes: a ten-digit offset, a space, a
        // five-digit generation, a space, "n", a space and a newline.
        const qint64 xref = pos_;
        QByteArray table = "xref\n0 " + QByteArray::number(static_cast<qulonglong>(offsets_.size())) +
                           "\n0000000000 65535 f \n";
        for (std::size_t i = 1; i < offsets_.size(); ++i)
            table += QByteArray::number(offsets_[i]).rightJustified(10, '0') + " 00000 n \n";
        table += "trailer\n<< /Size " + QByteArray::number(static_cast<qulonglong>(offsets_.size())) +
                 " /Root " + QByteArray::number(catalog_) + " 0 R /Info " + QByteArray::number(info_) +
                 " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        write(table);
    }

    // The pixels are copied row by row, width × 3 bytes each, because QImage scanlines are padded
    // to 4 bytes. An alpha channel becomes a DeviceGray soft mask written before the image that
    // refers to it.
    int writeImage(const QImage& image) {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
        QByteArray pixels;
        pixels.reserve(static_cast<qsizetype>(rgb.width()) * rgb.height() * 3);
        for (int y = 0; y < rgb.height(); ++y)
            pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
        QByteArray mask;
        if (image.hasAlphaChannel()) {
            const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
            const int smask = newObject();
            QByteArray a;
            for (int y = 0; y < alpha.height(); ++y)
                a.append(reinterpret_cast<const char*>(alpha.constScanLine(y)), alpha.width());
            writeStream(smask,
                        "/Type /XObject /Subtype /Image /Width " + QByteArray::number(alpha.width()) +
                            " /Height " + QByteArray::number(alpha.height()) +
                            " /ColorSpace /DeviceGray /BitsPerComponent 8",
                        a);
            mask = " /SMask " + QByteArray::number(smask) + " 0 R";
        }
        const int id = newObject();
        writeStream(id,
                    "/Type /XObject /Subtype /Image /Width " + QByteArray::number(rgb.width()) + " /Height " +
                        QByteArray::number(rgb.height()) + " /ColorSpace /DeviceRGB /BitsPerComponent 8" +
                        mask,
                    pixels);
        return id;
    }

    // The embedded font a painter's font prints in, its size in report pixels and whether it
    // is emboldened. The last font asked for is kept: a page asks for the same few again and
    // again.
    Resolved resolve(const QFont& font) {
        // A font equal to the last one returns at once. Otherwise font.key() finds an earlier
        // result, so each distinct font is resolved only once.
        if (hasLast_ && font == lastFont_)
            return last_;
        const QString key = font.key();
        auto it = resolved_.constFind(key);
        Resolved r;
        if (it != resolved_.constEnd()) {
            r = *it;
        } else {
            const QRawFont raw = QRawFont::fromFont(font);
            r.font = fontFor(raw);
            // Point sizes convert at 96/72. For example, 10 pt becomes about 13.33 px.
            r.size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
            // A family without a bold face is emboldened (the raw font reports the weight asked
            // for, its face's style tells the truth).
            r.bold = font.weight() >= QFont::DemiBold &&
                     QFontDatabase::weight(raw.familyName(), raw.styleName()) < QFont::DemiBold;
            resolved_.insert(key, r);
        }
        lastFont_ = font;
        last_ = r;
        hasLast_ = true;
        return r;
    }

    // The embedded font of a raw font, loaded the first time; -1 when it cannot be embedded.
    int fontFor(const QRawFont& raw) {
        if (!raw.isValid())
            return -1;
        const QString key = raw.familyName() + QChar(u'/') + raw.styleName();
        auto it = byFace_.constFind(key);
        if (it != byFace_.constEnd())
            return *it;
        // A load failure is cached as -1 too, so the face is not tried again.
        std::unique_ptr<PdfFont> font = PdfFont::load(raw);
        int index = -1;
        if (font) {
            index = static_cast<int>(fonts_.size());
            Embedded e;
            e.font = std::move(font);
            e.resource = "F" + QByteArray::number(index + 1);
            e.object = newObject();
            fonts_.push_back(std::move(e));
        }
        byFace_.insert(key, index);
        return index;
    }

    // Fonts tried, in order, for a character the text's own font lacks.
    const std::vector<int>& fallbacks() {
        // Built once. Only installed families are taken, in the listed order, and an index already
        // in the list is not added twice. The 12 px size only serves to obtain a raw font.
        if (!fallbacksLoaded_) {
            fallbacksLoaded_ = true;
            const QStringList families = QFontDatabase::families();
            for (const char* family : {"IPAGothic", "IPAMincho", "IPAPGothic", "IPAPMincho", "DejaVu Sans"}) {
                if (!families.contains(QLatin1String(family), Qt::CaseInsensitive))
                    continue;
                QFont f{QString::fromLatin1(family)};
                f.setPixelSize(12);
                const int index = fontFor(QRawFont::fromFont(f));
                if (index >= 0 && std::find(fallbacks_.begin(), fallbacks_.end(), index) == fallbacks_.end())
                    fallbacks_.push_back(index);
            }
        }
        return fallbacks_;
    }

    // The path is mapped to device space when set, so later transform changes do not move the
    // clip. Intersecting while no clip is on just takes the new path.
    void setClip(const QPainterPath& path, Qt::ClipOperation operation) {
        const QPainterPath device = transform_.map(path);
        switch (operation) {
        case Qt::NoClip:
            clipOn_ = false;
            break;
        case Qt::ReplaceClip:
            clip_ = device;
            clipOn_ = true;
            break;
        case Qt::IntersectClip:
            clip_ = clipOn_ ? clip_.intersected(device) : device;
            clipOn_ = true;
            break;
        }
        clipDirty_ = true;
    }

    // Brings the page's clip up to the painter's: the graphics state is restored to the
    // page's and the clip, when there is one, set again.
    void ensureClip() {
        // A PDF clip can only shrink, so any change restores the page's base state with Q and
        // saves it again with q before setting the clip. That restore also resets colours and
        // widths, hence forgetGraphics.
        if (!clipDirty_)
            return;
        clipDirty_ = false;
        const bool wanted = clipOn_ && clipEnabled_;
        if (!wanted && !emittedClip_)
            return;
        content_ += "Q q\n";
        forgetGraphics();
        if (wanted) {
            appendPath(clip_);
            content_ += clip_.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
        }
        emittedClip_ = wanted;
    }

    // After a restore of the graphics state nothing set before is known.
    void forgetGraphics() { g_ = Graphics(); }

    // A non-cosmetic pen's width scales by √|det| of the transform; a uniform scale of 2 gives det
    // 4 and doubles the width. Qt's dash lengths are in pen widths, so they are multiplied by the
    // width, with 1 as the minimum.
    void prepare(bool fill, bool stroke) {
        ensureClip();
        if (fill)
            setFill(brush_.color());
        if (stroke) {
            setStroke(pen_.color());
            double width = pen_.widthF();
            if (!pen_.isCosmetic())
                width *= std::sqrt(std::abs(transform_.determinant()));
            setLineWidth(width);
            const int cap = pen_.capStyle() == Qt::FlatCap ? 0 : pen_.capStyle() == Qt::RoundCap ? 1 : 2;
            if (cap != g_.cap) {
                g_.cap = cap;
                content_ += QByteArray::number(cap) + " J\n";
            }
            const int join = pen_.joinStyle() == Qt::RoundJoin   ? 1
                             : pen_.joinStyle() == Qt::BevelJoin ? 2
                                                                 : 0;
            if (join != g_.join) {
                g_.join = join;
                content_ += QByteArray::number(join) + " j\n";
            }
            // "[] 0 d" is a solid line. Because g_.dash starts as "?", the first stroke on a page
            // always writes its dash.
            QByteArray dash = "[] 0 d";
            if (pen_.style() != Qt::SolidLine) {
                dash = "[";
                const double unit = std::max(width, 1.0);
                for (double d : pen_.dashPattern())
                    dash += number(d * unit) + ' ';
                dash += "] 0 d";
            }
            if (dash != g_.dash) {
                g_.dash = dash;
                content_ += dash + '\n';
            }
        }
    }

    void setFill(const QColor& c) {
        if (sameColor(c, g_.fill))
            return;
        g_.fill = c;
        appendColor(c);
        content_ += " rg\n";
    }

    void setStroke(const QColor& c) {
        if (sameColor(c, g_.stroke))
            return;
        g_.stroke = c;
        appendColor(c);
        content_ += " RG\n";
    }

    void setLineWidth(double width) {
        if (width == g_.lineWidth)
            return;
        g_.lineWidth = width;
        // Line widths keep three decimals, so thin cosmetic lines do not round to zero.
        appendNumber(content_, width, 3);
        content_ += " w\n";
    }

    void appendColor(const QColor& c) {
        appendNumber(content_, c.redF(), 3);
        content_ += ' ';
        appendNumber(content_, c.greenF(), 3);
        content_ += ' ';
        appendNumber(content_, c.blueF(), 3);
    }

    void appendPoint(const QPointF& p) {
        appendNumber(content_, p.x());
        content_ += ' ';
        appendNumber(content_, p.y());
        content_ += ' ';
    }

    void appendMatrix(double a, double b, double c, double d, double e, double f) {
        for (double v : {a, b, c, d, e}) {
            appendNumber(content_, v, 4);
            content_ += ' ';
        }
        appendNumber(content_, f, 4);
    }

    void appendPolygon(const QPointF* points, int count, bool closed) {
        for (int i = 0; i < count; ++i) {
            appendPoint(points[i]);
            content_ += i == 0 ? "m\n" : "l\n";
        }
        if (closed)
            content_ += "h\n";
    }

    // A curve element takes the next two data elements as its other control points and skips them.
    // An incomplete curve at the end is dropped.
    void appendPath(const QPainterPath& path) {
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            switch (e.type) {
            case QPainterPath::MoveToElement:
                appendPoint(e);
                content_ += "m\n";
                break;
            case QPainterPath::LineToElement:
                appendPoint(e);
                content_ += "l\n";
                break;
            case QPainterPath::CurveToElement:
                if (i + 2 < path.elementCount()) {
                    appendPoint(e);
                    appendPoint(path.elementAt(i + 1));
                    appendPoint(path.elementAt(i + 2));
                    content_ += "c\n";
                    i += 2;
                }
                break;
            case QPainterPath::CurveToDataElement:
                break;
            }
        }
    }

    void paintPath(bool fill, bool stroke, bool oddEven) {
        if (fill && stroke)
            content_ += oddEven ? "B*\n" : "B\n";
        else if (fill)
            content_ += oddEven ? "f*\n" : "f\n";
        else
            content_ += "S\n";
    }

    QIODevice& out_;
    qint64 pos_ = 0;
    bool failed_ = false;
    bool started_ = false;
    bool inPage_ = false;
    // Slot 0 stands for the xref's free entry, so real ids start at 1.
    std::vector<qint64> offsets_{0};
    int catalog_ = 0;
    int pagesId_ = 0;
    int resources_ = 0;
    int info_ = 0;
    std::vector<int> pages_;
    std::vector<std::pair<QByteArray, int>> xobjects_;
    Buffer content_;
    std::vector<Bytef> deflated_;

    std::vector<Embedded> fonts_;
    QHash<QString, int> byFace_;
    QHash<QString, Resolved> resolved_;
    std::vector<int> fallbacks_;
    bool fallbacksLoaded_ = false;
    QFont lastFont_;
    Resolved last_;
    bool hasLast_ = false;
    std::vector<Run> runs_;

    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    QPainterPath clip_;
    bool clipOn_ = false;
    bool clipEnabled_ = false;
    bool clipDirty_ = false;
    bool emittedClip_ = false;

    // What the page's graphics state holds, as far as it is known.
    struct Graphics {
        QColor fill;
        QColor stroke;
        double lineWidth = -1;
        int cap = -1;
        int join = -1;
        QByteArray dash = "?";
        int textFont = -1;
        double textSize = -1;
        double textScale = 1;
        int textRender = 0;
    };
    Graphics g_;
};

PdfDocument::PdfDocument(QIODevice& out) : engine_(std::make_unique<PdfPaintEngine>(out)) {}

PdfDocument::~PdfDocument() = default;

void PdfDocument::setTitle(const QString& title) {
    engine_->title = title;
}

void PdfDocument::setCreator(const QString& creator) {
    engine_->creator = creator;
}

void PdfDocument::setPageSize(const QSizeF& size) {
    engine_->setPageSize(size);
}

void PdfDocument::newPage() {
    engine_->newPage();
}

bool PdfDocument::canEmbed(const QFont& font) {
    return PdfPaintEngine::embeddable(font);
}

// Sets text straight through the engine instead of QPainter's text path. It works only on an
// active painter with no clipping that paints a PdfDocument; otherwise it returns false. dropClip
// makes any clip still written end first, matching the painter's clip-free state.
bool PdfDocument::drawPlainText(QPainter& painter, const QPointF& baseline, const QString& text, double width,
                                const QRectF* clip) {
    auto* document = dynamic_cast<PdfDocument*>(painter.device());
    if (!document || painter.hasClipping() || !painter.isActive())
        return false;
    PdfPaintEngine& engine = *document->engine_;
    engine.dropClip();
    engine.text(painter.combinedTransform(), baseline, text, painter.font(), painter.pen().color(), width,
                clip);
    return true;
}

QPaintEngine* PdfDocument::paintEngine() const {
    return engine_.get();
}

// The device is 96 dpi in report pixels. The millimetre sizes follow from that: 793.7 × 25.4 / 96
// ≈ 210 mm.
int PdfDocument::metric(PaintDeviceMetric metric) const {
    const QSizeF size = engine_->pageSize;
    switch (metric) {
    case PdmWidth:
        return static_cast<int>(std::lround(size.width()));
    case PdmHeight:
        return static_cast<int>(std::lround(size.height()));
    case PdmWidthMM:
        return static_cast<int>(std::lround(size.width() * 25.4 / 96.0));
    case PdmHeightMM:
        return static_cast<int>(std::lround(size.height() * 25.4 / 96.0));
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

} // namespace k9
