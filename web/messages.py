#!/usr/bin/env python3
"""The page's HTML texts as a message template: each element marked data-tr gives its text, and each
attribute its data-tr-attr names (space-separated) gives the attribute's value; data-tr-context gives
them a context. A text is taken as the page takes it when it translates: its whitespace collapsed.

    python3 web/messages.py OUTPUT.pot
"""
import html.parser
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE = os.path.join(HERE, 'index.html')
# Elements that hold no text and need no closing tag.
VOID = {'area', 'base', 'br', 'col', 'embed', 'hr', 'img', 'input', 'link', 'meta', 'source', 'track', 'wbr'}


def collapse(text):
    """The text with each run of whitespace one space, none at its ends: as language.js reads it."""
    return ' '.join(text.split())


def where(tag, attributes, within):
    """The element as a translator finds it: its id, or the nearest one of the elements it is in."""
    if attributes.get('id'):
        return f'<{tag} id="{attributes["id"]}">'
    for outer, name in reversed(within):
        if name:
            return f'<{tag}> in <{outer} id="{name}">'
    return f'<{tag}>'


class Marked(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.found = []  # (context, text, comment), in the page's order
        self.open = []   # the marked elements being read: [tag, context, comment, text pieces, depth]
        self.depth = 0
        self.within = []  # every open element's tag and id

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        context = attributes.get('data-tr-context')
        for name in (attributes.get('data-tr-attr') or '').split():
            value = collapse(attributes.get(name) or '')
            if value:
                self.found.append((context, value, f'the page\'s {where(tag, attributes, self.within)}, its {name}'))
        if tag in VOID:
            return
        self.depth += 1
        if 'data-tr' in attributes:
            self.open.append([tag, context, f'the page\'s {where(tag, attributes, self.within)}', [], self.depth])
        self.within.append((tag, attributes.get('id')))

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in VOID:
            self.handle_endtag(tag)

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if self.open and self.open[-1][4] == self.depth:
            _, context, comment, pieces, _ = self.open.pop()
            text = collapse(''.join(pieces))
            if text:
                self.found.append((context, text, comment))
        self.depth -= 1
        if self.within:
            self.within.pop()

    def handle_data(self, data):
        for element in self.open:
            element[3].append(data)


def quote(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def messages(page=PAGE):
    parser = Marked()
    with open(page, encoding='utf-8') as file:
        parser.feed(file.read())
    parser.close()
    # One entry a message: the first place it appears names it.
    seen, unique = set(), []
    for context, text, comment in parser.found:
        if (context, text) not in seen:
            seen.add((context, text))
            unique.append((context, text, comment))
    return unique


def write(output):
    lines = ['msgid ""', 'msgstr ""', '"Content-Type: text/plain; charset=UTF-8\\n"',
             '"Content-Transfer-Encoding: 8bit\\n"', '']
    for context, text, comment in messages():
        lines.append(f'#. {comment}')
        lines.append('#: web/index.html')
        if context is not None:
            lines.append(f'msgctxt {quote(context)}')
        lines += [f'msgid {quote(text)}', 'msgstr ""', '']
    with open(output, 'w', encoding='utf-8') as file:
        file.write('\n'.join(lines))


if __name__ == '__main__':
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    write(sys.argv[1])
