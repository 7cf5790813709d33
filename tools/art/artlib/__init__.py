# Art generators of THE QUORVANE: image files, glyph rasteriser and the drawings.
