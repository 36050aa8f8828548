#!/usr/bin/env python3
"""Draws the setup's banner, payload/banner/VYR2_Banner.jpg, with ImageMagick.

The banner is 1500 x 150 pixels, but the setup page shows only its left 680
columns and the agreement window its left 654, and both lay controls over it
from y 80 down. Between x 168 and 560 both write their own texts on it (the
page's version label, the window's greeting). So the product name stands left
of those texts, an impulse-response trace right of them, all in the top 80
rows, and below that the banner fades into the windows' background colour.
Run it from anywhere; it rewrites the JPEG beside this script.
"""
import math
import pathlib
import random
import subprocess

WIDTH, HEIGHT = 1500, 150
PAGE_BACKGROUND = "#303c6e"   # the page's own background, so the banner's edge disappears
FADE_END_ROW = 88
DEEP = "#1c2447"
ACCENT = "#8fb4ff"
TEXT = "#f2f4fa"
FONT_BOLD = "DejaVu-Sans-Bold"
FONT = "DejaVu-Sans"
SEED = 20261212


def impulse_trace(x0, x1, baseline, amplitude, decay):
    """A decaying reverb impulse as a polyline: a direct sound, a few early
    reflections, then a noisy tail whose envelope falls exponentially."""
    rng = random.Random(SEED)
    points = []
    reflections = {x0 + 2: 1.0, x0 + 9: 0.55, x0 + 15: -0.45, x0 + 21: 0.38, x0 + 28: -0.3}
    for x in range(x0, x1):
        envelope = math.exp(-(x - x0) / decay)
        value = reflections.get(x, rng.uniform(-1.0, 1.0) * 0.35 * envelope)
        points.append(f"{x},{baseline - value * amplitude:.1f}")
    return " ".join(points)


def main():
    out = pathlib.Path(__file__).resolve().parent / "VYR2_Banner.jpg"
    trace = impulse_trace(572, 676, 40, 24, 26.0)
    command = [
        "convert",
        "-size", f"{WIDTH}x{FADE_END_ROW}", f"gradient:{DEEP}-{PAGE_BACKGROUND}",
        "-size", f"{WIDTH}x{HEIGHT - FADE_END_ROW}", f"xc:{PAGE_BACKGROUND}",
        "-append",
        "-fill", "none", "-stroke", ACCENT, "-strokewidth", "1.3",
        "-draw", f"polyline {trace}",
        "-stroke", "none", "-fill", TEXT, "-font", FONT_BOLD, "-pointsize", "46",
        "-annotate", "+16+58", "VYR2",
        "-fill", ACCENT, "-font", FONT, "-pointsize", "10", "-kerning", "1.2",
        "-annotate", "+19+75", "CONVOLUTION REVERB",
        "-strip", "-colorspace", "sRGB", "-type", "TrueColor",
        "-sampling-factor", "1x1", "-interlace", "JPEG", "-quality", "88",
        f"JPEG:{out}",
    ]
    subprocess.run(command, check=True)


if __name__ == "__main__":
    main()
