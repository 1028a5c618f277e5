// Draws the librarian's pictures and writes them as PNG files:
//   make-pictures OUTPUT_FOLDER
// banner.png (940 x 85), button-normal/-over/-down.png (95 x 29),
// refresh.png (24 x 24), each also drawn at twice the size for displays
// scaled above 100 % (banner@2x.png and so on), icon.png (512 x 512), about-logo.png (1200 x 851,
// white on transparent), the icon in six sizes (icon-16.png to icon-256.png)
// and the same six in one Windows icon file (icon.ico). All share the
// interface's dark greys and one accent.

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <vector>

namespace
{
// The leading ff in these colours is the alpha, so the accent is opaque; a picture that needs it
// translucent thins it with withAlpha at the point of use.
const juce::Colour accent(0xff3fa9f5);
const juce::Colour panel(0xff1c1c1c);

// Asks the system for its typefaces on every call, so lettering depends on the fonts of the
// machine that runs the tool. The text boxes below have fixed sizes and positions, so check the
// pictures when the fallback face is used.
juce::Font logoFont(float height, bool bold = true)
{
    const auto faces = juce::Font::findAllTypefaceNames();
    const juce::String face =
        faces.contains("Liberation Sans") ? "Liberation Sans" : juce::Font::getDefaultSansSerifFontName();
    return juce::Font(face, height, bold ? juce::Font::bold : juce::Font::plain);
}

/** A compact synthesizer seen from above: a panel of knobs over two octaves of keys. */
void drawInstrument(juce::Graphics& g, juce::Rectangle<float> area, juce::Colour ink, bool filled)
{
    // Every measure derives from the height of the area, so one routine serves all sizes. The
    // banner's 66 pixels give a corner of 5.28 and a line of 1.32; at a height of 50 or less the
    // line stays at 1 so that it doesn't fade.
    const float corner = area.getHeight() * 0.08f;
    const float line = juce::jmax(1.0f, area.getHeight() * 0.02f);
    if (filled)
    {
        g.setGradientFill(juce::ColourGradient(juce::Colour(0xff4a4a4a), area.getX(), area.getY(),
                                               juce::Colour(0xff262626), area.getX(), area.getBottom(), false));
        g.fillRoundedRectangle(area, corner);
    }
    g.setColour(ink);
    g.drawRoundedRectangle(area, corner, line);

    // Each removeFrom call cuts its strip off the rectangle it is called on, so the order of these
    // steps is the layout. In the banner, inner starts 55.44 high, controls take 24.95, and a
    // tenth of the remaining 30.49 becomes the gap above the keys.
    auto inner = area.reduced(area.getHeight() * 0.08f);
    auto controls = inner.removeFromTop(inner.getHeight() * 0.45f);
    auto keys = inner.withTrimmedTop(inner.getHeight() * 0.1f);

    // Display window on the left, then two rows of knobs.
    auto display = controls.removeFromLeft(controls.getWidth() * 0.22f).reduced(controls.getHeight() * 0.12f);
    if (filled)
    {
        g.setColour(accent.withAlpha(0.85f));
        g.fillRoundedRectangle(display, corner * 0.4f);
        g.setColour(juce::Colours::black.withAlpha(0.6f));
        g.setFont(logoFont(display.getHeight() * 0.55f));
        g.drawText("T9", display, juce::Justification::centred);
    }
    else
    {
        // The current colour is still the ink set for the outline, so the frame and the text need
        // no colour of their own.
        g.drawRoundedRectangle(display, corner * 0.4f, line);
        g.setFont(logoFont(display.getHeight() * 0.55f));
        g.drawText("T9", display, juce::Justification::centred);
    }

    // By now controls is only what the display left over, 78% of the width, and the grid divides
    // that remainder.
    const int columns = 7;
    const float cellWidth = controls.getWidth() / columns;
    const float cellHeight = controls.getHeight() / 2.0f;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < columns; ++column)
        {
            const auto centre = juce::Point<float>(controls.getX() + cellWidth * (static_cast<float>(column) + 0.5f),
                                                   controls.getY() + cellHeight * (static_cast<float>(row) + 0.5f));
            // The smaller cell side sets the radius, which keeps the knobs round and apart: at
            // 0.32 the diameter is 64% of that side.
            const float radius = juce::jmin(cellWidth, cellHeight) * 0.32f;
            juce::Rectangle<float> knob(centre.x - radius, centre.y - radius, radius * 2, radius * 2);
            if (filled)
            {
                g.setColour(juce::Colour(0xff101010));
                g.fillEllipse(knob);
            }
            g.setColour(ink);
            g.drawEllipse(knob, line);
            // Radians clockwise from straight up. The remainder runs from 0 to 6 along a row,
            // turning the pointers from -2.4 in the first column through -0.3 in the fourth to 1.8
            // in the last.
            const float angle = -2.4f + 0.7f * static_cast<float>((row * columns + column) % 7);
            // Sine goes to x and negated cosine to y because y grows downwards, so an angle of 0
            // points up. The factor 0.85 ends the pointer short of the ring.
            g.drawLine(centre.x, centre.y, centre.x + std::sin(angle) * radius * 0.85f,
                       centre.y - std::cos(angle) * radius * 0.85f, line);
        }

    // Fifteen white keys with the black keys of two octaves.
    const int whiteKeys = 15;
    const float keyWidth = keys.getWidth() / whiteKeys;
    for (int key = 0; key < whiteKeys; ++key)
    {
        juce::Rectangle<float> white(keys.getX() + keyWidth * static_cast<float>(key), keys.getY(), keyWidth,
                                     keys.getHeight());
        if (filled)
        {
            g.setColour(juce::Colour(0xffeeeeee));
            g.fillRect(white.reduced(line * 0.5f, 0));
        }
        g.setColour(filled ? juce::Colour(0xff555555) : ink);
        g.drawRect(white, line * 0.6f);
    }
    // A second pass, because the black keys must lie over white keys on both sides. It stops one
    // short, as the last white key has no neighbour to its right.
    for (int key = 0; key < whiteKeys - 1; ++key)
    {
        const int inOctave = key % 7;
        // Counting from C, positions 2 and 6 are E and B, which have no black key above them. Of
        // the 14 gaps this skips 2, 6, 9 and 13 and leaves ten black keys.
        if (inOctave == 2 || inOctave == 6)
            continue;
        // Centred on the border between two white keys: 0.68 plus half of 0.64 is exactly 1 key
        // width.
        juce::Rectangle<float> black(keys.getX() + keyWidth * (static_cast<float>(key) + 0.68f), keys.getY(),
                                     keyWidth * 0.64f, keys.getHeight() * 0.6f);
        g.setColour(filled ? juce::Colour(0xff111111) : ink);
        g.fillRect(black);
    }
}

/** A picture of the given size in the interface's pixels, drawn at a scale. */
struct ScaledCanvas
{
    ScaledCanvas(int width, int height, int scale)
        : image(juce::Image::ARGB, width * scale, height * scale, true), g(image)
    {
        g.addTransform(juce::AffineTransform::scale(static_cast<float>(scale)));
    }
    juce::Image image;
    juce::Graphics g;
};

juce::Image banner(int scale)
{
    ScaledCanvas canvas(940, 85, scale);
    auto& g = canvas.g;
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff2b2b2b), 0, 0, juce::Colour(0xff121212), 0, 85, false));
    g.fillAll();
    g.setColour(accent);
    g.fillRect(0, 83, 940, 2);

    g.setColour(juce::Colours::white);
    const auto font = logoFont(38.0f);
    g.setFont(font);
    g.drawText("PELLIX", 24, 10, 170, 44, juce::Justification::centredLeft);
    g.setColour(accent);
    g.drawText("T9", 24 + font.getStringWidth("PELLIX "), 10, 60, 44, juce::Justification::centredLeft);
    g.setColour(juce::Colour(0xffd3d3d3));
    g.setFont(logoFont(15.0f, false).withExtraKerningFactor(0.35f));
    g.drawText("PROGRAM LIBRARIAN", 26, 52, 240, 20, juce::Justification::centredLeft);

    // Left of the transfer buttons, which cover the last 230 pixels.
    drawInstrument(g, {470.0f, 10.0f, 210.0f, 66.0f}, juce::Colour(0xffbdbdbd), true);
    return canvas.image;
}

juce::Image buttonFace(int state, int scale)
{
    ScaledCanvas canvas(95, 29, scale);
    auto& g = canvas.g;
    const juce::Rectangle<float> area(0.5f, 0.5f, 94.0f, 28.0f);
    const juce::Colour top = state == 0   ? juce::Colour(0xff4d4d4d)
                             : state == 1 ? juce::Colour(0xff5e5e5e)
                                          : juce::Colour(0xff2e2e2e);
    const juce::Colour bottom = state == 2 ? juce::Colour(0xff3a3a3a) : juce::Colour(0xff262626);
    g.setGradientFill(juce::ColourGradient(top, 0, 0, bottom, 0, 29, false));
    g.fillRoundedRectangle(area, 4.0f);
    g.setColour(state == 1 ? accent : juce::Colour(0xff111111));
    g.drawRoundedRectangle(area, 4.0f, 1.0f);
    if (state != 2)
    {
        g.setColour(juce::Colours::white.withAlpha(0.12f));
        g.drawLine(4.0f, 1.5f, 91.0f, 1.5f, 1.0f);
    }
    return canvas.image;
}

juce::Image refreshIcon(int scale)
{
    ScaledCanvas canvas(24, 24, scale);
    auto& g = canvas.g;
    juce::Path arc;
    arc.addCentredArc(12.0f, 12.0f, 7.5f, 7.5f, 0.0f, 0.6f, 5.6f, true);
    g.setColour(juce::Colour(0xffd3d3d3));
    g.strokePath(arc, juce::PathStrokeType(2.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    juce::Path head;
    const auto tip = juce::Point<float>(12.0f + 7.5f * std::sin(0.6f), 12.0f - 7.5f * std::cos(0.6f));
    head.addTriangle(tip.x - 4.5f, tip.y - 4.0f, tip.x + 3.5f, tip.y + 0.5f, tip.x - 2.5f, tip.y + 4.5f);
    g.fillPath(head);
    return canvas.image;
}

juce::Image windowIcon()
{
    juce::Image image(juce::Image::ARGB, 512, 512, true);
    juce::Graphics g(image);
    const juce::Rectangle<float> area(16.0f, 16.0f, 480.0f, 480.0f);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff333333), 0, 16, juce::Colour(0xff111111), 0, 496, false));
    g.fillRoundedRectangle(area, 96.0f);
    g.setColour(accent);
    // The radius shrinks by the same 6 as the rectangle, which keeps the accent ring parallel to
    // the plate's edge. Half of the 8-pixel stroke reaches outwards, leaving 2 pixels of plate
    // outside it.
    g.drawRoundedRectangle(area.reduced(6.0f), 90.0f, 8.0f);
    g.setColour(juce::Colours::white);
    g.setFont(logoFont(210.0f));
    g.drawText("T9", 16, 60, 480, 220, juce::Justification::centred);
    drawInstrument(g, {76.0f, 300.0f, 360.0f, 130.0f}, juce::Colour(0xffbdbdbd), true);
    return image;
}

juce::Image aboutLogo()
{
    juce::Image image(juce::Image::ARGB, 1200, 851, true);
    juce::Graphics g(image);
    g.setColour(juce::Colours::white);
    g.setFont(logoFont(190.0f));
    g.drawText("PELLIX T9", 0, 120, 1200, 230, juce::Justification::centred);
    g.setFont(logoFont(64.0f, false).withExtraKerningFactor(0.3f));
    g.drawText("PROGRAM LIBRARIAN", 0, 340, 1200, 90, juce::Justification::centred);
    // Unfilled, so that everything is drawn in the one ink and the picture stays white on
    // transparent.
    drawInstrument(g, {300.0f, 470.0f, 600.0f, 230.0f}, juce::Colours::white, false);
    return image;
}

bool writePng(const juce::File& folder, const juce::String& name, const juce::Image& image)
{
    const auto file = folder.getChildFile(name);
    // A FileOutputStream on an existing file continues at its end, so without this a second run
    // would append the new picture to the old one.
    file.deleteFile();
    juce::FileOutputStream out(file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream(image, out);
}

/** A picture's PNG bytes; empty when it cannot be encoded. */
juce::MemoryBlock pngOf(const juce::Image& image)
{
    juce::MemoryOutputStream out;
    // The empty block is the error signal: writeFile refuses it, which turns a failed encoding
    // into a failed write.
    if (! juce::PNGImageFormat().writeImageToStream(image, out))
        return {};
    return out.getMemoryBlock();
}

bool writeFile(const juce::File& folder, const juce::String& name, const juce::MemoryBlock& bytes)
{
    // The size is tested first because replaceWithData with no bytes deletes the file and can
    // still report success.
    return bytes.getSize() > 0 && folder.getChildFile(name).replaceWithData(bytes.getData(), bytes.getSize());
}

// The size must match the side of the encoded picture, because iconFile copies it into the entry
// without looking into the PNG.
struct IconPicture
{
    int size; // width and height, at most 256
    juce::MemoryBlock png;
};

/** A Windows icon file holding PNG pictures, the form Windows reads since
    Vista: a 6-byte header, one 16-byte entry per picture, then the pictures in
    the entries' order. Everything is little-endian; a side of 256 does not fit
    the entry's byte and is written as 0. */
juce::MemoryBlock iconFile(const std::vector<IconPicture>& pictures)
{
    juce::MemoryOutputStream out;
    out.writeShort(0); // reserved
    out.writeShort(1); // an icon, not a cursor
    out.writeShort(static_cast<short>(pictures.size()));
    // Pictures start right after the header and all entries, so six of them put the first at byte
    // 102. If that one takes 700 bytes, the next entry says 802.
    auto offset = 6 + 16 * pictures.size();
    for (const auto& picture : pictures)
    {
        // A side of 128 turns negative in a signed char, but the byte written is still 0x80, which
        // reads as 128 unsigned.
        const auto side = static_cast<char>(picture.size >= 256 ? 0 : picture.size);
        out.writeByte(side); // width
        out.writeByte(side); // height
        out.writeByte(0);    // colours in a palette: none
        out.writeByte(0);    // reserved
        out.writeShort(1);   // colour planes
        out.writeShort(32);  // bits per pixel
        out.writeInt(static_cast<int>(picture.png.getSize()));
        out.writeInt(static_cast<int>(offset));
        offset += picture.png.getSize();
    }
    // Must follow the entries' order with no padding, since the offsets above were summed that
    // way.
    for (const auto& picture : pictures)
        out.write(picture.png.getData(), picture.png.getSize());
    return out.getMemoryBlock();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    juce::ScopedJuceInitialiser_GUI juce;
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    folder.createDirectory();

    bool ok = writePng(folder, "icon.png", windowIcon()) && writePng(folder, "about-logo.png", aboutLogo());
    for (const int scale : {1, 2})
    {
        const juce::String suffix = scale == 1 ? ".png" : "@2x.png";
        ok = ok && writePng(folder, "banner" + suffix, banner(scale)) &&
             writePng(folder, "button-normal" + suffix, buttonFace(0, scale)) &&
             writePng(folder, "button-over" + suffix, buttonFace(1, scale)) &&
             writePng(folder, "button-down" + suffix, buttonFace(2, scale)) &&
             writePng(folder, "refresh" + suffix, refreshIcon(scale));
    }
    // The desktop's icon theme takes the icon in the usual sizes as well, and
    // the Windows executable the same pictures in one icon file.
    bool iconsOk = ok;
    const auto icon = windowIcon();
    std::vector<IconPicture> pictures;
    for (const int size : {16, 32, 48, 64, 128, 256})
    {
        pictures.push_back({size, pngOf(icon.rescaled(size, size, juce::Graphics::highResamplingQuality))});
        iconsOk = iconsOk && writeFile(folder, "icon-" + juce::String(size) + ".png", pictures.back().png);
    }
    iconsOk = iconsOk && writeFile(folder, "icon.ico", iconFile(pictures));
    if (! iconsOk)
        std::fprintf(stderr, "make-pictures: cannot write the pictures\n");
    return iconsOk ? 0 : 1;
}
