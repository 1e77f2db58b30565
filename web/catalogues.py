#!/usr/bin/env python3
"""The site's languages: each compiled catalogue as a small script, lang-CODE.js, that hands its bytes to
the page when the page loads it (a script loads where fetch() cannot: from disk), and languages.js, the
list of the languages the site carries by their codes and their own names.

    python3 web/catalogues.py SITE CODE.mo...
"""
import base64
import os
import struct
import sys

# The message whose translation is the language's own name, as the language choice lists it.
OWN_NAME = b'language name\x04English'


def own_name(mo, code):
    """The catalogue's translation of its own name, or the code where it has none."""
    magic = struct.unpack('<I', mo[:4])[0]
    order = '<' if magic == 0x950412de else '>'
    count, originals, translations = struct.unpack(order + '3I', mo[8:20])
    for i in range(count):
        length, at = struct.unpack(order + '2I', mo[originals + 8 * i:originals + 8 * i + 8])
        if mo[at:at + length] == OWN_NAME:
            length, at = struct.unpack(order + '2I', mo[translations + 8 * i:translations + 8 * i + 8])
            return mo[at:at + length].decode('utf-8')
    return code


def js_text(text):
    return "'" + text.replace('\\', '\\\\').replace("'", "\\'") + "'"


def write_if_changed(path, text):
    """Writes the file only where its text changes: the site's files keep their times otherwise."""
    if os.path.exists(path):
        with open(path, encoding='utf-8') as file:
            if file.read() == text:
                return
    with open(path, 'w', encoding='utf-8') as file:
        file.write(text)


def main(site, catalogues):
    languages = []
    for path in sorted(catalogues):
        code = os.path.splitext(os.path.basename(path))[0]
        with open(path, 'rb') as file:
            mo = file.read()
        languages.append((code, own_name(mo, code)))
        write_if_changed(os.path.join(site, f'lang-{code}.js'),
                         "// Made by the build from po/: the language's compiled catalogue, for the page (language.js).\n"
                         f"tarveloCatalogue({js_text(code)}, '{base64.b64encode(mo).decode('ascii')}');\n")
    # The catalogues of languages the site no longer carries go.
    for name in os.listdir(site):
        if name.startswith('lang-') and name.endswith('.js') and name[5:-3] not in dict(languages):
            os.remove(os.path.join(site, name))
    listed = ', '.join(f'[{js_text(code)}, {js_text(name)}]' for code, name in languages)
    write_if_changed(os.path.join(site, 'languages.js'),
                     "// Made by the build from po/: the languages the site carries besides English, each by its code\n"
                     "// and its own name; language.js loads the chosen one's catalogue, lang-CODE.js.\n"
                     "'use strict';\n\n"
                     "// eslint-disable-next-line no-unused-vars\n"
                     f"const LANGUAGES = [{listed}];\n")


if __name__ == '__main__':
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(sys.argv[1], sys.argv[2:])
