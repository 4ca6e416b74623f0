#!/usr/bin/env python3
"""Draws every picture of VORANDE and writes it as a PNG beside this script.

Only the standard library is used: the shapes are rasterised here with
supersampling, and the PNG files are written with zlib. The output is
deterministic, so running the script again reproduces the committed files
byte for byte.

    python3 resources/make_pictures.py

Pictures:
  icons/vorande.png         32 x 32 program icon, 16 colours (lake with a
                            phosphorus tile)
  icons/vorande-48.png, icons/vorande-64.png, icons/vorande-128.png
                            the same icon, smooth, for the desktop entry
  pictures/lake.png         96 x 72 lake with trees, 24-bit colour
  toolbar/*.png             20 x 20 glyphs of the main window's tool bar
  glyphs/*.png              18 x 18 glyphs of the dialog buttons
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# The sixteen colours of a classic 16-colour display.
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = VGA16[:8]
GRAY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = VGA16[8:]


# ---------------------------------------------------------------- PNG output

def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _png(width, height, colour_type, bit_depth, rows, extra_chunks=()):
    header = struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in rows)
    out = b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
    for kind, data in extra_chunks:
        out += _chunk(kind, data)
    out += _chunk(b"IDAT", zlib.compress(raw, 9)) + _chunk(b"IEND", b"")
    return out


def write_rgba(path, width, height, pixels):
    rows = []
    for y in range(height):
        rows.append(bytes(c for x in range(width) for c in pixels[y * width + x]))
    _save(path, _png(width, height, 6, 8, rows))


def write_rgb(path, width, height, pixels):
    rows = []
    for y in range(height):
        rows.append(bytes(c for x in range(width) for c in pixels[y * width + x][:3]))
    _save(path, _png(width, height, 2, 8, rows))


def write_palette(path, width, height, indices, palette, transparent_index):
    """An indexed PNG: the palette's colours and one fully transparent entry."""
    plte = b"".join(bytes(c) for c in palette)
    trns = bytes(0 if i == transparent_index else 255 for i in range(len(palette)))
    rows = [bytes(indices[y * width:(y + 1) * width]) for y in range(height)]
    _save(path, _png(width, height, 3, 8, rows, [(b"PLTE", plte), (b"tRNS", trns)]))


def _save(path, data):
    full = os.path.join(HERE, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)


# ---------------------------------------------------------------- rasteriser

class Canvas:
    """An RGBA picture drawn at `ss` samples per pixel in each direction.

    Coordinates are in output pixels (floats); shapes are filled where a
    sample's centre lies inside them, and the samples are averaged into
    pixels at the end, which gives smooth edges.
    """

    def __init__(self, width, height, ss=4, background=(0, 0, 0, 0)):
        self.width, self.height, self.ss = width, height, ss
        self.sw, self.sh = width * ss, height * ss
        r, g, b, a = background
        self.buf = [[r / 255 * a / 255, g / 255 * a / 255, b / 255 * a / 255, a / 255]
                    for _ in range(self.sw * self.sh)]

    def _blend(self, i, colour):
        r, g, b = colour[0] / 255, colour[1] / 255, colour[2] / 255
        a = (colour[3] if len(colour) > 3 else 255) / 255
        p = self.buf[i]
        k = 1 - a
        p[0] = r * a + p[0] * k
        p[1] = g * a + p[1] * k
        p[2] = b * a + p[2] * k
        p[3] = a + p[3] * k

    def _samples(self, x0, y0, x1, y1):
        ss = self.ss
        sx0 = max(0, int(math.floor(x0 * ss)))
        sy0 = max(0, int(math.floor(y0 * ss)))
        sx1 = min(self.sw, int(math.ceil(x1 * ss)) + 1)
        sy1 = min(self.sh, int(math.ceil(y1 * ss)) + 1)
        for sy in range(sy0, sy1):
            py = (sy + 0.5) / ss
            for sx in range(sx0, sx1):
                yield sy * self.sw + sx, (sx + 0.5) / ss, py

    def shape(self, inside, bbox, colour):
        for i, x, y in self._samples(*bbox):
            if inside(x, y):
                self._blend(i, colour)

    def shaded(self, inside, bbox, colour_at):
        """Fills a shape with a colour that depends on the position."""
        for i, x, y in self._samples(*bbox):
            if inside(x, y):
                self._blend(i, colour_at(x, y))

    def rect(self, x0, y0, x1, y1, colour):
        self.shape(lambda x, y: x0 <= x < x1 and y0 <= y < y1, (x0, y0, x1, y1), colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        self.shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1,
                   (cx - rx, cy - ry, cx + rx, cy + ry), colour)

    def ring(self, cx, cy, r_out, r_in, colour):
        def inside(x, y):
            d = math.hypot(x - cx, y - cy)
            return r_in <= d <= r_out
        self.shape(inside, (cx - r_out, cy - r_out, cx + r_out, cy + r_out), colour)

    def polygon(self, points, colour):
        self.shape(_polygon_test(points), _bbox(points), colour)

    def line(self, points, width, colour):
        """A polyline with round joins and ends."""
        self.shape(_stroke_test(points, width / 2), _bbox(points, width / 2), colour)

    def arc(self, cx, cy, r, start_deg, end_deg, width, colour, steps=48):
        pts = []
        for k in range(steps + 1):
            t = math.radians(start_deg + (end_deg - start_deg) * k / steps)
            pts.append((cx + r * math.cos(t), cy - r * math.sin(t)))
        self.line(pts, width, colour)
        return pts

    def pixels(self):
        """Averages the samples into 8-bit RGBA pixels (straight alpha)."""
        ss, out = self.ss, []
        n = ss * ss
        for y in range(self.height):
            for x in range(self.width):
                r = g = b = a = 0.0
                for sy in range(y * ss, y * ss + ss):
                    row = sy * self.sw
                    for sx in range(x * ss, x * ss + ss):
                        p = self.buf[row + sx]
                        r += p[0]; g += p[1]; b += p[2]; a += p[3]
                r, g, b, a = r / n, g / n, b / n, a / n
                if a > 0:
                    out.append((round(r / a * 255), round(g / a * 255), round(b / a * 255), round(a * 255)))
                else:
                    out.append((0, 0, 0, 0))
        return out


def _bbox(points, pad=0.0):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad


def _polygon_test(points):
    n = len(points)

    def inside(x, y):
        result = False
        j = n - 1
        for i in range(n):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def _stroke_test(points, half):
    segments = list(zip(points, points[1:])) or [(points[0], points[0])]

    def inside(x, y):
        for (ax, ay), (bx, by) in segments:
            dx, dy = bx - ax, by - ay
            length2 = dx * dx + dy * dy
            t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
            if math.hypot(x - (ax + t * dx), y - (ay + t * dy)) <= half:
                return True
        return False
    return inside


def mix(c1, c2, t):
    return tuple(round(a + (b - a) * t) for a, b in zip(c1, c2))


# ---------------------------------------------------------------- program icon

def draw_icon(c, s):
    """The program icon on a canvas of size s: a round view of a lake under a
    sky, a shore of firs, and the tile of the element phosphorus."""
    u = s / 32.0  # the drawing is laid out on a 32-unit grid

    def P(x, y):
        return x * u, y * u

    cx, cy, r = 15.5 * u, 15.5 * u, 15.0 * u
    in_disc = lambda x, y: math.hypot(x - cx, y - cy) <= r - 1.2 * u
    # sky and water inside the disc
    c.shape(lambda x, y: in_disc(x, y) and y < 17 * u, (0, 0, s, 17 * u), AQUA)
    c.shape(lambda x, y: in_disc(x, y) and y >= 17 * u, (0, 17 * u, s, s), BLUE)
    # the sun
    c.ellipse(*P(9, 8), 3.2 * u, 3.2 * u, YELLOW)
    # a far shore of firs along the horizon
    for x0, h in ((4, 5), (8.5, 7.5), (13, 6), (17.5, 8.5), (22, 6.5), (26.5, 5)):
        c.shape(lambda x, y, x0=x0, h=h: in_disc(x, y) and _polygon_test(
            [P(x0 - 3.0, 17.2), P(x0, 17 - h), P(x0 + 3.0, 17.2)])(x, y),
            (0, 0, s, 18 * u), GREEN)
    # ripples
    for y0, x0, x1 in ((20, 5, 14), (23, 7, 17), (26, 10, 16)):
        c.shape(lambda x, y, y0=y0, x0=x0, x1=x1: in_disc(x, y) and x0 * u <= x < x1 * u
                and y0 * u <= y < (y0 + 1) * u, (0, 0, s, s), NAVY)
    # algae, the sign of phosphorus in the water
    for gx, gy in ((6, 22), (9.5, 25), (13, 21.5), (15, 27.5)):
        c.ellipse(*P(gx, gy), 1.0 * u, 1.0 * u, LIME)
    # the rim of the view
    c.ring(cx, cy, r, r - 1.2 * u, BLACK)
    # the phosphorus tile, bottom right
    c.rect(*P(17, 17), *P(31, 31), BLACK)
    c.rect(*P(18, 18), *P(30, 30), YELLOW)
    # a bold P: stem and bowl
    c.rect(*P(21, 19.5), *P(23.5, 29), BLACK)
    c.shape(lambda x, y: (math.hypot(x - 24 * u, y - 22.5 * u) <= 3.3 * u and x >= 23 * u
                          and math.hypot(x - 24 * u, y - 22.5 * u) >= 1.3 * u)
            or (21 * u <= x < 24 * u and (19.5 * u <= y < 21.3 * u or 23.7 * u <= y < 25.5 * u)),
            (P(21, 19)[0], P(21, 19)[1], P(28, 26)[0], P(28, 26)[1]), BLACK)


def nearest_vga(rgb):
    return min(range(16), key=lambda i: sum((a - b) ** 2 for a, b in zip(rgb, VGA16[i])))


def make_icons():
    # The 32-pixel icon keeps to the sixteen colours: each smoothed pixel takes
    # the nearest of them; entry 16 of its palette is the transparent background.
    c = Canvas(32, 32, ss=4)
    draw_icon(c, 32)
    indices = [16 if a < 128 else nearest_vga((r, g, b)) for r, g, b, a in c.pixels()]
    write_palette("icons/vorande.png", 32, 32, indices, VGA16 + [(0, 0, 0)], 16)
    for size in (48, 64, 128):
        c = Canvas(size, size, ss=4)
        draw_icon(c, size)
        write_rgba("icons/vorande-%d.png" % size, size, size, c.pixels())


# ---------------------------------------------------------------- lake picture

def fir(c, x, base, height, width, colour, trunk=(92, 64, 40)):
    c.rect(x - width * 0.06, base - height * 0.12, x + width * 0.06, base, trunk)
    tiers = 4
    for k in range(tiers):
        top = base - height + k * height * 0.2
        bottom = base - height * 0.12 - (tiers - 1 - k) * height * 0.12
        half = width / 2 * (0.45 + 0.55 * (k + 1) / tiers)
        c.polygon([(x - half, bottom), (x, top), (x + half, bottom)], colour)


def make_lake():
    w, h = 96, 72
    c = Canvas(w, h, ss=4, background=(255, 255, 255, 255))
    horizon = 38.0
    # sky: deep blue at the top fading to a pale haze at the horizon
    c.shaded(lambda x, y: y < horizon, (0, 0, w, horizon),
             lambda x, y: mix((70, 130, 205), (200, 225, 240), y / horizon) + (255,))
    # clouds
    for cx, cy, rx, ry in ((20, 9, 8, 3), (27, 8, 6, 3.5), (15, 10, 5, 2.5), (66, 14, 9, 2.6), (73, 12.5, 6, 3)):
        c.ellipse(cx, cy, rx, ry, (250, 250, 252))
    # distant hills
    hills = [(0, horizon), (0, 29), (12, 25), (26, 28), (40, 22), (55, 27), (70, 24), (84, 28), (96, 26),
             (96, horizon)]
    c.polygon(hills, (120, 145, 170))
    # the far shore: a band of forest
    shore = [(0, horizon + 0.5), (0, 33)]
    for k in range(25):
        shore.append((k * 4 + 2, 31.5 - (k * 7 % 5) * 0.6))
        shore.append((k * 4 + 4, 33.5))
    shore.append((96, horizon + 0.5))
    c.polygon(shore, (46, 92, 58))
    # the water: its colour darkens towards the viewer
    c.shaded(lambda x, y: y >= horizon, (0, horizon, w, h),
             lambda x, y: mix((120, 165, 200), (30, 70, 130), (y - horizon) / (h - horizon)) + (255,))
    # reflection of the far shore
    c.shaded(lambda x, y: horizon <= y < horizon + 3.5, (0, horizon, w, horizon + 3.5),
             lambda x, y: (50, 95, 90, 150))
    # ripples and glints
    for x0, y0, length in ((30, 44, 14), (52, 48, 18), (38, 53, 10), (60, 57, 12), (44, 62, 16)):
        c.rect(x0, y0, x0 + length, y0 + 0.6, (215, 230, 245, 200))
    # reflections of the near trees on the left, below the shore
    for x, height in ((7, 30), (15, 24), (23, 18)):
        c.polygon([(x - height * 0.22, 60), (x, 60 + height * 0.4), (x + height * 0.22, 60)], (25, 60, 70, 140))
    # the near shore at the bottom left and right, grass and earth
    c.polygon([(0, 72), (0, 58), (10, 57), (22, 59), (32, 62), (38, 66), (40, 72)], (86, 128, 60))
    c.polygon([(0, 72), (0, 66), (14, 65), (30, 68), (36, 72)], (110, 92, 58))
    c.polygon([(70, 72), (76, 63), (86, 60), (96, 59), (96, 72)], (86, 128, 60))
    # firs on the near shores, dark green with lighter flanks
    for x, base, height, width in ((6, 60, 34, 13), (15, 59.5, 27, 11), (23, 60.5, 20, 9), (31, 62.5, 14, 7)):
        fir(c, x, base, height, width, (22, 70, 38))
        fir(c, x + width * 0.12, base - 1, height * 0.9, width * 0.45, (40, 100, 56))
    for x, base, height, width in ((91, 60, 30, 12), (82, 61, 22, 9)):
        fir(c, x, base, height, width, (22, 70, 38))
        fir(c, x + width * 0.12, base - 1, height * 0.9, width * 0.45, (40, 100, 56))
    # a birch with a round crown
    c.rect(75.6, 52, 76.6, 63, (235, 235, 225))
    c.ellipse(76, 49, 5, 5.5, (96, 150, 60))
    c.ellipse(74.5, 47.5, 2.5, 2.5, (130, 180, 80))
    write_rgb("pictures/lake.png", w, h, c.pixels())


# ---------------------------------------------------------------- button glyphs

def glyph_calibrate(c):
    # three sliders set to different heights
    for x, knob, colour in ((4.5, 12.5, (200, 40, 40)), (10, 6.5, (40, 140, 40)), (15.5, 10, (40, 70, 200))):
        c.line([(x, 2.5), (x, 17.5)], 1.6, (70, 70, 70))
        c.rect(x - 3, knob - 1.8, x + 3, knob + 1.8, (30, 30, 30))
        c.rect(x - 2.2, knob - 1.0, x + 2.2, knob + 1.0, colour)


def glyph_calculate(c):
    c.rect(3, 1, 17, 19, (40, 40, 48))
    c.rect(4, 2, 16, 18, (150, 150, 160))
    c.rect(5, 3, 15, 7, (190, 225, 170))
    c.rect(11, 4.2, 14, 5.8, (40, 60, 40))
    for row in range(3):
        for col in range(3):
            x, y = 5 + col * 3.5, 8.5 + row * 3.2
            colour = (200, 60, 40) if (row, col) == (2, 2) else (250, 250, 250)
            c.rect(x, y, x + 2.5, y + 2.2, colour)


def glyph_print(c):
    c.rect(5, 1.5, 15, 8, (40, 40, 40))
    c.rect(6, 2.5, 14, 8, (255, 255, 255))
    c.rect(2, 7, 18, 15, (40, 40, 40))
    c.rect(3, 8, 17, 14, (175, 175, 185))
    c.rect(14, 9, 16, 10.5, (60, 200, 60))
    c.rect(5, 12, 15, 19, (40, 40, 40))
    c.rect(6, 12, 14, 18, (255, 255, 255))
    for y in (14, 16):
        c.rect(7, y, 13, y + 0.8, (90, 90, 90))


def glyph_save(c):
    c.polygon([(2, 2), (16, 2), (18, 4), (18, 18), (2, 18)], (20, 20, 90))
    c.polygon([(3, 3), (15.5, 3), (17, 4.5), (17, 17), (3, 17)], (40, 60, 170))
    c.rect(5, 3, 15, 8.5, (210, 210, 220))
    c.rect(11.5, 4, 13.5, 7.5, (40, 60, 170))
    c.rect(5, 11, 15, 17, (255, 255, 255))
    for y in (12.8, 14.8):
        c.rect(6, y, 14, y + 0.7, (120, 120, 200))


def glyph_open(c):
    c.polygon([(1.5, 4), (7, 4), (8.5, 6), (16, 6), (16, 17), (1.5, 17)], (140, 100, 10))
    c.polygon([(2.5, 5), (6.6, 5), (8, 7), (15, 7), (15, 16), (2.5, 16)], (235, 190, 60))
    c.polygon([(4, 9), (19, 9), (16, 17), (1.5, 17)], (140, 100, 10))
    c.polygon([(4.7, 10), (17.7, 10), (15.3, 16), (2.8, 16)], (255, 220, 110))


def glyph_clear(c):
    # an eraser lying across a sheet
    c.line([(3, 17.5), (17, 17.5)], 1.2, (120, 120, 120))
    body = [(2.5, 12), (10, 3.5), (17.5, 9.5), (10, 18)]
    c.polygon(body, (50, 50, 60))
    c.polygon([(3.9, 12), (10, 5), (16.1, 9.8), (10, 16.6)], (245, 120, 150))
    c.polygon([(3.9, 12), (7, 8.6), (13.1, 13.4), (10, 16.6)], (235, 235, 240))


def glyph_question(c, cx, cy, scale, colour):
    c.arc(cx, cy - 2.4 * scale, 3.0 * scale, 160, -30, 2.4 * scale, colour)
    c.line([(cx + 2.6 * scale, cy - 0.9 * scale), (cx, cy + 1.0 * scale), (cx, cy + 2.4 * scale)],
           2.4 * scale, colour)
    c.ellipse(cx, cy + 5.4 * scale, 1.4 * scale, 1.4 * scale, colour)


def glyph_help_toolbar(c):
    c.ellipse(10, 10, 9, 9, (20, 40, 120))
    c.ellipse(10, 10, 8, 8, (50, 100, 210))
    glyph_question(c, 10, 9.5, 1.0, (255, 255, 255))


def glyph_ok(c):
    c.line([(3, 9.5), (7, 14), (15, 3.5)], 3.4, (0, 110, 0))
    c.line([(3, 9.5), (7, 14), (15, 3.5)], 2.0, (40, 170, 40))


def glyph_default(c):
    # a circular arrow: back to the defaults
    pts = c.arc(9, 9.5, 5.5, 120, -170, 2.4, (0, 110, 120))
    tip_x, tip_y = pts[0]
    c.polygon([(tip_x - 4.2, tip_y - 1.8), (tip_x + 1.6, tip_y - 3.4), (tip_x + 0.6, tip_y + 2.6)], (0, 110, 120))


def glyph_help_dialog(c):
    glyph_question(c, 9, 7.5, 1.0, (20, 60, 190))


def make_glyphs():
    toolbar = {
        "calibrate": glyph_calibrate, "calculate": glyph_calculate, "print": glyph_print,
        "save": glyph_save, "open": glyph_open, "clear": glyph_clear, "help": glyph_help_toolbar,
    }
    for name, draw in toolbar.items():
        c = Canvas(20, 20, ss=4)
        draw(c)
        write_rgba("toolbar/%s.png" % name, 20, 20, c.pixels())
    dialog = {"ok": glyph_ok, "default": glyph_default, "help": glyph_help_dialog}
    for name, draw in dialog.items():
        c = Canvas(18, 18, ss=4)
        draw(c)
        write_rgba("glyphs/%s.png" % name, 18, 18, c.pixels())


if __name__ == "__main__":
    make_icons()
    make_lake()
    make_glyphs()
