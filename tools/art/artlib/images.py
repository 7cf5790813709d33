# Writing and reading the picture forms the issue uses (BMP) and PNG previews.
import struct
import zlib


class Indexed:
    """An index image with a palette of (r, g, b) entries; pixel (x, y) at x + w * y."""

    def __init__(self, width, height, palette):
        self.width = width
        self.height = height
        self.palette = list(palette) + [(0, 0, 0)] * (256 - len(palette))
        self.pixels = bytearray(width * height)

    def get(self, x, y):
        return self.pixels[x + self.width * y]

    def set(self, x, y, value):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[x + self.width * y] = value


class RGB:
    """A true-colour image; pixel (x, y) is three bytes r, g, b at 3 * (x + w * y)."""

    def __init__(self, width, height, fill=(0, 0, 0)):
        self.width = width
        self.height = height
        self.data = bytearray(bytes(fill) * (width * height))

    def get(self, x, y):
        i = 3 * (x + self.width * y)
        return tuple(self.data[i:i + 3])

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            i = 3 * (x + self.width * y)
            self.data[i:i + 3] = bytes(colour)

    def blend(self, x, y, colour, alpha):
        """Mixes colour over the pixel with weight alpha (0.0 .. 1.0)."""
        if 0 <= x < self.width and 0 <= y < self.height:
            old = self.get(x, y)
            self.set(x, y, tuple(int(round(o + (c - o) * alpha)) for o, c in zip(old, colour)))

    def fill(self, x0, y0, x1, y1, colour):
        """Fills columns x0..x1 and rows y0..y1, both inclusive."""
        row = bytes(colour) * (x1 - x0 + 1)
        for y in range(max(y0, 0), min(y1, self.height - 1) + 1):
            i = 3 * (x0 + self.width * y)
            self.data[i:i + len(row)] = row


def _bmp_header(width, height, bits, offset, image_size):
    file_size = offset + image_size
    header = b"BM" + struct.pack("<IHHI", file_size, 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size,
                       2835, 2835, 256 if bits == 8 else 0, 0)
    return header + info


def bmp_indexed(image):
    """8-bit BMP with a full 256-entry colour table, bottom row first."""
    assert image.width % 4 == 0
    table = b"".join(struct.pack("BBBB", b, g, r, 0) for (r, g, b) in image.palette)
    rows = [bytes(image.pixels[y * image.width:(y + 1) * image.width])
            for y in range(image.height - 1, -1, -1)]
    data = b"".join(rows)
    return _bmp_header(image.width, image.height, 8, 54 + 1024, len(data)) + table + data


def bmp_rgb(image):
    """24-bit BMP, bottom row first, pixels as blue, green, red."""
    assert (image.width * 3) % 4 == 0
    out = bytearray()
    for y in range(image.height - 1, -1, -1):
        row = image.data[3 * image.width * y:3 * image.width * (y + 1)]
        swapped = bytearray(len(row))
        swapped[0::3] = row[2::3]
        swapped[1::3] = row[1::3]
        swapped[2::3] = row[0::3]
        out += swapped
    return _bmp_header(image.width, image.height, 24, 54, len(out)) + bytes(out)


def read_bmp(data):
    """Reads the two BMP forms written above: returns an Indexed or an RGB image."""
    if data[:2] != b"BM":
        raise ValueError("not a BMP file")
    offset, = struct.unpack_from("<I", data, 10)
    _, width, height, planes, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
    if height <= 0 or planes != 1 or compression != 0 or bits not in (8, 24):
        raise ValueError("unsupported BMP layout")
    if bits == 8:
        palette = [(data[54 + 4 * i + 2], data[54 + 4 * i + 1], data[54 + 4 * i])
                   for i in range(256)]
        image = Indexed(width, height, palette)
        stride = (width + 3) & ~3
        for y in range(height):
            start = offset + (height - 1 - y) * stride
            image.pixels[y * width:(y + 1) * width] = data[start:start + width]
        return image
    image = RGB(width, height)
    stride = (width * 3 + 3) & ~3
    for y in range(height):
        start = offset + (height - 1 - y) * stride
        row = data[start:start + 3 * width]
        dest = bytearray(3 * width)
        dest[0::3] = row[2::3]
        dest[1::3] = row[1::3]
        dest[2::3] = row[0::3]
        image.data[3 * width * y:3 * width * (y + 1)] = dest
    return image


def png(image):
    """PNG (RGB, 8 bits) of an RGB or Indexed image."""
    if isinstance(image, Indexed):
        rgb = RGB(image.width, image.height)
        lut = [bytes(c) for c in image.palette]
        rgb.data = bytearray(b"".join(lut[p] for p in image.pixels))
        image = rgb
    stride = 3 * image.width
    raw = b"".join(b"\x00" + bytes(image.data[y * stride:(y + 1) * stride])
                   for y in range(image.height))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff))

    ihdr = struct.pack(">IIBBBBB", image.width, image.height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def enlarge(image, factor):
    """An RGB copy of image scaled up by a whole factor (nearest neighbour)."""
    if isinstance(image, Indexed):
        src = RGB(image.width, image.height)
        src.data = bytearray(b"".join(bytes(image.palette[p]) for p in image.pixels))
    else:
        src = image
    out = RGB(src.width * factor, src.height * factor)
    stride = 3 * src.width
    for y in range(src.height):
        row = src.data[y * stride:(y + 1) * stride]
        big = b"".join(bytes(row[i:i + 3]) * factor for i in range(0, stride, 3))
        for k in range(factor):
            yy = y * factor + k
            out.data[yy * 3 * out.width:(yy + 1) * 3 * out.width] = big
    return out
