#!/usr/bin/env python3
"""Typesets the setup's user manual as a PDF 1.4 document.

The source is plain text with a little markup (see the head of
payload/manual/VYR2_Manual.txt). The document uses the standard Helvetica fonts,
so it embeds no font, and it carries no date, so the same source always gives the
same bytes. The output is only rewritten when those bytes change.

usage: make_manual_pdf.py <source.txt> <output.pdf>
"""
import sys
import zlib

from payload_output import input_and_output_paths, write_if_changed

PAGE_WIDTH, PAGE_HEIGHT = 595, 842          # A4 in points
MARGIN_LEFT, MARGIN_RIGHT = 72, 72
MARGIN_TOP, MARGIN_BOTTOM = 72, 80
BULLET_INDENT = 16
FOOTER_BASELINE = 44
ACCENT = (0.188, 0.235, 0.431)              # the setup page's 0x303c6e

# (font resource, size, leading, space before, space after, colour)
STYLES = {
    "title":    ("F2", 26, 30, 0, 4, ACCENT),
    "subtitle": ("F1", 12, 16, 0, 18, (0.35, 0.35, 0.35)),
    "section":  ("F2", 14, 18, 14, 4, ACCENT),
    "body":     ("F1", 10.5, 14.5, 0, 7, (0, 0, 0)),
    "item":     ("F1", 10.5, 14.5, 0, 4, (0, 0, 0)),
    "footer":   ("F1", 8.5, 10, 0, 0, (0.45, 0.45, 0.45)),
}
FONTS = {"F1": "Helvetica", "F2": "Helvetica-Bold"}

# Advance widths of the printable ASCII characters, in 1/1000 of the font size,
# from the Adobe metrics of the standard fonts (32 = space ... 126 = tilde).
HELVETICA_WIDTHS = [
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,
]
HELVETICA_BOLD_WIDTHS = [
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584,
]
WIDTHS = {"F1": HELVETICA_WIDTHS, "F2": HELVETICA_BOLD_WIDTHS}


def text_width(text, font, size):
    table = WIDTHS[font]
    return sum(table[ord(c) - 32] for c in text) * size / 1000.0


def parse(source):
    """Turns the marked-up source into (style, text) blocks."""
    blocks, paragraph, style = [], [], "body"

    def flush():
        if paragraph:
            blocks.append((style, " ".join(paragraph)))
            paragraph.clear()

    for number, line in enumerate(source.splitlines(), 1):
        if line.startswith("#"):
            continue
        if any(not (32 <= ord(c) < 127) for c in line):
            sys.exit(f"line {number}: only printable ASCII can be typeset in the standard fonts")
        for marker, block_style in (("= ", "title"), ("~ ", "subtitle"), ("== ", "section")):
            if line.startswith(marker):
                flush()
                blocks.append((block_style, line[len(marker):].strip()))
                break
        else:
            if not line.strip():
                flush()
                style = "body"
            elif line.startswith("- "):
                flush()
                style = "item"
                paragraph.append(line[2:].strip())
            else:
                paragraph.append(line.strip())
    flush()
    return blocks


def wrap(text, font, size, width):
    lines, current = [], ""
    for word in text.split():
        candidate = f"{current} {word}" if current else word
        if current and text_width(candidate, font, size) > width:
            lines.append(current)
            current = word
        else:
            current = candidate
    if current:
        lines.append(current)
    return lines


def escape(text):
    return text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")


def show_text(font, size, colour, x, y, text):
    r, g, b = colour
    return f"BT /{font} {size:g} Tf {r:g} {g:g} {b:g} rg {x:g} {y:g} Td ({escape(text)}) Tj ET\n"


def layout(blocks):
    """Places the blocks on pages; returns one content stream per page."""
    pages, content = [], ""
    y = PAGE_HEIGHT - MARGIN_TOP
    text_width_available = PAGE_WIDTH - MARGIN_LEFT - MARGIN_RIGHT

    for style, text in blocks:
        font, size, leading, before, after, colour = STYLES[style]
        indent = BULLET_INDENT if style == "item" else 0
        lines = wrap(text, font, size, text_width_available - indent)
        needed = before + leading * min(len(lines), 2)   # keep headings with their first lines
        if style == "section":
            needed += 3 * STYLES["body"][2]
        if y - needed < MARGIN_BOTTOM and content:
            pages.append(content)
            content, y = "", PAGE_HEIGHT - MARGIN_TOP
        y -= before
        for index, line in enumerate(lines):
            if y - leading < MARGIN_BOTTOM:
                pages.append(content)
                content, y = "", PAGE_HEIGHT - MARGIN_TOP
            y -= leading
            if style == "item" and index == 0:
                content += show_text(font, size, ACCENT, MARGIN_LEFT + 4, y, "-")
            content += show_text(font, size, colour, MARGIN_LEFT + indent, y, line)
        if style == "title":
            content += f"{ACCENT[0]:g} {ACCENT[1]:g} {ACCENT[2]:g} RG 1.5 w {MARGIN_LEFT} {y - 8:g} m " \
                       f"{PAGE_WIDTH - MARGIN_RIGHT} {y - 8:g} l S\n"
            y -= 8
        y -= after
    pages.append(content)

    font, size, *_ , colour = STYLES["footer"]
    for number in range(len(pages)):
        footer = f"VYR2 Setup - page {number + 1} of {len(pages)}"
        x = PAGE_WIDTH - MARGIN_RIGHT - text_width(footer, font, size)
        pages[number] += show_text(font, size, colour, x, FOOTER_BASELINE, footer)
    return pages


def build_pdf(title, pages):
    objects = []   # object n is objects[n - 1]

    def add(body):
        objects.append(body)
        return len(objects)

    catalog = add(None)
    page_tree = add(None)
    fonts = {name: add(f"<< /Type /Font /Subtype /Type1 /BaseFont /{base} /Encoding /WinAnsiEncoding >>".encode())
             for name, base in FONTS.items()}
    font_resources = " ".join(f"/{name} {number} 0 R" for name, number in fonts.items())
    page_numbers = []
    for content in pages:
        data = zlib.compress(content.encode("ascii"), 9)
        stream = add(f"<< /Length {len(data)} /Filter /FlateDecode >>\nstream\n".encode() + data + b"\nendstream")
        page_numbers.append(add(
            f"<< /Type /Page /Parent {page_tree} 0 R /MediaBox [0 0 {PAGE_WIDTH} {PAGE_HEIGHT}] "
            f"/Resources << /Font << {font_resources} >> >> /Contents {stream} 0 R >>".encode()))
    objects[catalog - 1] = f"<< /Type /Catalog /Pages {page_tree} 0 R >>".encode()
    kids = " ".join(f"{n} 0 R" for n in page_numbers)
    objects[page_tree - 1] = f"<< /Type /Pages /Kids [{kids}] /Count {len(page_numbers)} >>".encode()
    info = add(f"<< /Title ({escape(title)}) /Subject (User manual of the VYR2 setup) "
               f"/Producer (make_manual_pdf.py) >>".encode())

    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += f"{number} 0 obj\n".encode() + body + b"\nendobj\n"
    xref = len(out)
    out += f"xref\n0 {len(objects) + 1}\n0000000000 65535 f \n".encode()
    out += b"".join(f"{offset:010d} 00000 n \n".encode() for offset in offsets)
    out += f"trailer\n<< /Size {len(objects) + 1} /Root {catalog} 0 R /Info {info} 0 R >>\n" \
           f"startxref\n{xref}\n%%EOF\n".encode()
    return bytes(out)


def main():
    source, output = input_and_output_paths(__doc__)
    blocks = parse(source.read_text(encoding="utf-8"))
    title = next((text for style, text in blocks if style == "title"), "Manual")
    write_if_changed(output, build_pdf(f"{title} - User Manual", layout(blocks)))


if __name__ == "__main__":
    main()
