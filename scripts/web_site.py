#!/usr/bin/env python3
"""The web page's site: assembled from the built programs, the page's files and the demo data
set, and packed as a SCORM 1.2 package (tev-scorm12.zip); or served on 127.0.0.1.

  web_site.py --programs DIR --page DIR --data DIR --out DIR [--version V]
  web_site.py --serve DIR
"""
import argparse
import functools
import http.server
import os
import shutil
import sys
import re
import zipfile
from xml.sax.saxutils import escape

PROGRAM_FILES = ["tev.js", "tev.wasm", "tevquiz.js", "tevquiz.wasm"]
PAGE_FILES = ["index.html", "tev-page.js", "tev-results.js", "tev-page.css", "tev-config.js"]
# A fixed time for every member, so that the same files give the same archive.
STAMP = (2024, 1, 1, 0, 0, 0)


def files_under(directory):
    for root, dirs, files in os.walk(directory):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(root, name)
            yield path, os.path.relpath(path, directory).replace(os.sep, "/")


def write_zip(path, members):
    """members: (archive name, bytes) pairs; the archive replaces the old one only when whole."""
    partial = path + ".partial"
    with zipfile.ZipFile(partial, "w") as archive:
        for name, content in members:
            info = zipfile.ZipInfo(name, STAMP)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            archive.writestr(info, content, compresslevel=9)
    os.replace(partial, path)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def assemble(arguments):
    out = arguments.out
    os.makedirs(out, exist_ok=True)
    for name in PROGRAM_FILES:
        shutil.copyfile(os.path.join(arguments.programs, name), os.path.join(out, name))
    for name in PAGE_FILES:
        shutil.copyfile(os.path.join(arguments.page, name), os.path.join(out, name))
    shutil.copyfile(os.path.join(arguments.page, "node_modules", "fflate", "umd", "index.js"),
                    os.path.join(out, "fflate.js"))
    write_zip(os.path.join(out, "demo.zip"), [(name, read(path)) for path, name in files_under(arguments.data)])
    scorm_package(out, arguments.page, arguments.version)


SCORM_SCHEMAS = ["imscp_rootv1p1p2.xsd", "adlcp_rootv1p2.xsd"]


def pass_mark(config):
    """The pass mark the page's configuration sets: a number, or None for none."""
    found = re.search(r"passMark:\s*([0-9.]+|null)", config)
    if not found or found.group(1) == "null":
        return None
    return found.group(1)


def scorm_package(site, page, version):
    """The site as a SCORM 1.2 package: its files (an instructor's data set put there among
    them), the manifest naming each, the schemas."""
    names = [name for _, name in files_under(site) if name != "tev-scorm12.zip" and not name.endswith(".partial")]
    mark = pass_mark(read(os.path.join(site, "tev-config.js")).decode())
    manifest = read(os.path.join(page, "scorm", "imsmanifest.xml.in")).decode()
    manifest = manifest.replace("@VERSION@", version)
    manifest = manifest.replace("@MASTERY@", f"        <adlcp:masteryscore>{mark}</adlcp:masteryscore>\n" if mark else "")
    manifest = manifest.replace("@FILES@", "".join(f'      <file href="{escape(name)}"/>\n' for name in names))
    members = [("imsmanifest.xml", manifest.encode())]
    members += [(name, read(os.path.join(page, "scorm", name))) for name in SCORM_SCHEMAS]
    members += [(name, read(os.path.join(site, name))) for name in names]
    write_zip(os.path.join(site, "tev-scorm12.zip"), members)


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    # Browsers compile a module as it arrives only when it comes as application/wasm.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript"}


def serve(directory):
    handler = functools.partial(SiteHandler, directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(os.environ.get("TEV_WEB_PORT", "0"))), handler)
    print(f"serving {directory} at http://127.0.0.1:{server.server_port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--programs")
    parser.add_argument("--page")
    parser.add_argument("--data")
    parser.add_argument("--out")
    parser.add_argument("--version", default="0")
    parser.add_argument("--serve")
    arguments = parser.parse_args()
    if arguments.serve:
        serve(arguments.serve)
    elif arguments.programs and arguments.page and arguments.data and arguments.out:
        assemble(arguments)
    else:
        parser.error("give --programs, --page, --data and --out, or --serve")


if __name__ == "__main__":
    sys.exit(main())
