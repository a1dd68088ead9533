"""Pillow writing the frames of a render: each PNG of FRAMES read into memory first, then all of
them saved as PNG into OUT, timed. Prints the seconds per frame."""
import glob
import os
import sys
import time

from PIL import Image

frames_folder, out = sys.argv[1], sys.argv[2]
frames = []
for path in sorted(glob.glob(os.path.join(frames_folder, "*.png"))):
    image = Image.open(path)
    image.load()
    frames.append(image)
start = time.perf_counter()
for i, image in enumerate(frames):
    image.save(os.path.join(out, "frame_%04d.png" % i))
print((time.perf_counter() - start) / len(frames))
