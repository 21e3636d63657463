#!/usr/bin/env python3
"""Turns Debian's edict into a StarDict dictionary (.ifo, .idx, .dict) for the baseline
reader of the real-start benchmark: one article per edict line, found under each of its
headwords and under its reading.

    edict2stardict.py /usr/share/edict/edict <out folder>

writes <out folder>/edict.ifo, edict.idx and edict.dict (plain-text articles)."""

import os
import struct
import sys


def entries(path):
    with open(path, 'rb') as source:
        for raw in source:
            line = raw.decode('euc_jp', errors='replace').rstrip('\n')
            slash = line.find('/')
            if slash < 0 or line.startswith('\u3000？？？'):
                continue
            head = line[:slash].strip()
            glosses = [g for g in line[slash + 1:].split('/') if g]
            if glosses and glosses[-1].startswith('EntL'):
                glosses.pop()
            if '[' in head:
                words = head[:head.index('[')].strip()
                reading = head[head.index('[') + 1:head.index(']')]
            else:
                words, reading = head, ''
            headwords = [w for w in words.split(';') if w]
            readings = [r for r in reading.split(';') if r]
            article = (reading + '\n' if reading else '') + '; '.join(glosses)
            yield headwords + [r for r in readings if r not in headwords], article


def stardict_order(word):
    # The reader's own order: ASCII letters without case first, then the bytes as they are.
    return bytes(c + 32 if 65 <= c <= 90 else c for c in word), word


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, folder = sys.argv[1:]
    os.makedirs(folder, exist_ok=True)
    index = []
    articles = 0
    with open(os.path.join(folder, 'edict.dict'), 'wb') as data:
        offset = 0
        for headwords, article in entries(source):
            body = article.encode('utf-8')
            data.write(body)
            articles += 1
            for word in headwords:
                index.append((word.encode('utf-8'), offset, len(body)))
            offset += len(body)
    index.sort(key=lambda item: stardict_order(item[0]))
    with open(os.path.join(folder, 'edict.idx'), 'wb') as idx:
        for word, offset, size in index:
            idx.write(word + b'\0' + struct.pack('>II', offset, size))
        idx_size = idx.tell()
    with open(os.path.join(folder, 'edict.ifo'), 'w', encoding='utf-8', newline='\n') as ifo:
        ifo.write("StarDict's dict ifo file\n"
                  'version=2.4.2\n'
                  f'wordcount={len(index)}\n'
                  f'idxfilesize={idx_size}\n'
                  'bookname=edict\n'
                  'sametypesequence=m\n')
    print(f'{articles} articles, {len(index)} headwords and readings')


if __name__ == '__main__':
    main()
