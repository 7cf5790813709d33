# Glyph coverage maps from a TrueType font through libfreetype.so.6 (Debian libfreetype6).
import ctypes
from ctypes import (POINTER, Structure, c_char_p, c_int, c_long, c_short, c_ubyte,
                    c_uint, c_ushort, c_void_p)

FT_LOAD_RENDER = 1 << 2
FT_LOAD_FORCE_AUTOHINT = 1 << 5
FT_LOAD_TARGET_NORMAL = 0
FT_LOAD_TARGET_LIGHT = 1 << 16


class _Generic(Structure):
    _fields_ = [("data", c_void_p), ("finalizer", c_void_p)]


class _BBox(Structure):
    _fields_ = [("xMin", c_long), ("yMin", c_long), ("xMax", c_long), ("yMax", c_long)]


class _Metrics(Structure):
    _fields_ = [(n, c_long) for n in ("width", "height", "horiBearingX", "horiBearingY",
                                      "horiAdvance", "vertBearingX", "vertBearingY",
                                      "vertAdvance")]


class _Vector(Structure):
    _fields_ = [("x", c_long), ("y", c_long)]


class _Bitmap(Structure):
    _fields_ = [("rows", c_uint), ("width", c_uint), ("pitch", c_int),
                ("buffer", POINTER(c_ubyte)), ("num_grays", c_ushort),
                ("pixel_mode", c_ubyte), ("palette_mode", c_ubyte), ("palette", c_void_p)]


class _GlyphSlot(Structure):
    _fields_ = [("library", c_void_p), ("face", c_void_p), ("next", c_void_p),
                ("glyph_index", c_uint), ("generic", _Generic), ("metrics", _Metrics),
                ("linearHoriAdvance", c_long), ("linearVertAdvance", c_long),
                ("advance", _Vector), ("format", c_int), ("bitmap", _Bitmap),
                ("bitmap_left", c_int), ("bitmap_top", c_int)]


class _Face(Structure):
    _fields_ = [("num_faces", c_long), ("face_index", c_long), ("face_flags", c_long),
                ("style_flags", c_long), ("num_glyphs", c_long),
                ("family_name", c_char_p), ("style_name", c_char_p),
                ("num_fixed_sizes", c_int), ("available_sizes", c_void_p),
                ("num_charmaps", c_int), ("charmaps", c_void_p), ("generic", _Generic),
                ("bbox", _BBox), ("units_per_EM", c_ushort), ("ascender", c_short),
                ("descender", c_short), ("height", c_short),
                ("max_advance_width", c_short), ("max_advance_height", c_short),
                ("underline_position", c_short), ("underline_thickness", c_short),
                ("glyph", POINTER(_GlyphSlot)), ("size", c_void_p), ("charmap", c_void_p)]


_lib = None


def _library():
    global _lib
    if _lib is None:
        ft = ctypes.CDLL("libfreetype.so.6")
        ft.FT_New_Face.argtypes = [c_void_p, c_char_p, c_long, POINTER(POINTER(_Face))]
        ft.FT_Set_Pixel_Sizes.argtypes = [POINTER(_Face), c_uint, c_uint]
        ft.FT_Get_Char_Index.argtypes = [POINTER(_Face), c_long]
        ft.FT_Get_Char_Index.restype = c_uint
        ft.FT_Load_Char.argtypes = [POINTER(_Face), c_long, c_int]
        handle = c_void_p()
        if ft.FT_Init_FreeType(ctypes.byref(handle)):
            raise RuntimeError("FreeType did not start")
        _lib = (ft, handle)
    return _lib


class Glyph:
    """Coverage 0..255 rows, with the bitmap's offset from the pen on the baseline."""

    def __init__(self, rows, left, top, advance):
        self.rows = rows          # list of lists, top row first
        self.left = left          # columns right of the pen
        self.top = top            # rows above the baseline
        self.advance = advance    # pixels

    @property
    def width(self):
        return len(self.rows[0]) if self.rows else 0

    @property
    def height(self):
        return len(self.rows)


class Font:
    def __init__(self, path):
        ft, handle = _library()
        self._ft = ft
        self._face = POINTER(_Face)()
        if ft.FT_New_Face(handle, path.encode(), 0, ctypes.byref(self._face)):
            raise RuntimeError("cannot open font " + path)

    def has(self, char):
        return self._ft.FT_Get_Char_Index(self._face, ord(char)) != 0

    def render(self, char, pixels, flags=FT_LOAD_TARGET_NORMAL, height=None):
        """The glyph at a size of pixels per em, optionally squeezed to height per em."""
        ft = self._ft
        ft.FT_Set_Pixel_Sizes(self._face, pixels, height or pixels)
        if ft.FT_Load_Char(self._face, ord(char), FT_LOAD_RENDER | flags):
            raise RuntimeError("cannot render %r" % char)
        slot = self._face.contents.glyph.contents
        bm = slot.bitmap
        rows = []
        for y in range(bm.rows):
            base = y * bm.pitch
            rows.append([bm.buffer[base + x] for x in range(bm.width)])
        return Glyph(rows, slot.bitmap_left, slot.bitmap_top, slot.advance.x / 64.0)
