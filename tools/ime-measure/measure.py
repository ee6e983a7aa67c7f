#!/usr/bin/env python3
"""Measures the pinyin keyboard against librime: for each input of the measuring set, is the intended
word the first candidate, or among the first five? The set: every level answer typed in full pinyin and
by initials, the everyday phrases of everyday.tsv (in full and by initials), the syllables of
singles.tsv. Prints a table per subset for both systems.

usage: measure.py TANDLE_CLI [RIME_CANDIDATES]
RIME_CANDIDATES is rime-candidates.c built (it needs librime and rime-data-luna-pinyin); without it
only the keyboard is measured. MEASURE_CONTENT=DIR takes the levels from another content folder, and
MEASURE_ASSETS=DIR has the keyboard read that folder cooked; MEASURE_MISSES=1 lists the keyboard's
misses."""
import concurrent.futures
import glob
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.environ.get('MEASURE_CONTENT', os.path.join(HERE, '..', '..', 'content'))
ASSETS = ['--asset-dir', os.environ['MEASURE_ASSETS']] if os.environ.get('MEASURE_ASSETS') else []


def letters(reading):
    return reading.rstrip('12345').lower().replace('ü', 'v')


def table(name):
    rows = []
    for line in open(os.path.join(HERE, name), encoding='utf-8'):
        if line.strip() and not line.startswith('#'):
            word, syllables = line.rstrip('\n').split('\t')
            rows.append((word, syllables.split()))
    return rows


def measuring_set():
    answers, cases = set(), []
    for path in sorted(glob.glob(os.path.join(CONTENT, 'levels', '*.json'))):
        level = json.load(open(path, encoding='utf-8'))
        syllables = [letters(r) for r in level['readings']]
        answers.add(level['answer'])
        cases.append(('level answers, full pinyin', ''.join(syllables), level['answer']))
        cases.append(('level answers, initials', ''.join(s[0] for s in syllables), level['answer']))
    for word, syllables in table('everyday.tsv'):
        if word in answers:
            continue
        cases.append(('everyday phrases, full pinyin', ''.join(syllables), word))
        cases.append(('everyday phrases, initials', ''.join(s[0] for s in syllables), word))
    for word, syllables in table('singles.tsv'):
        cases.append(('single syllables', syllables[0], word))
    return cases


def tandle_first_five(cli, keys):
    run = subprocess.run([cli, 'ime', keys, '--json'] + ASSETS, capture_output=True, text=True)
    if run.returncode != 0:
        return []
    pages = json.loads(run.stdout)['pages']
    return pages[0][:5] if pages else []


def rime_first_five(driver, inputs):
    with tempfile.TemporaryDirectory() as user:
        run = subprocess.run([driver, user], input='\n'.join(inputs) + '\n', capture_output=True, text=True, timeout=600)
    lines = run.stdout.split('\n')
    return [line.split('\t') if line else [] for line in lines[:len(inputs)]]


def report(name, cases, results):
    subsets = {}
    for (subset, _, word), five in zip(cases, results):
        s = subsets.setdefault(subset, [0, 0, 0])
        s[0] += 1
        s[1] += bool(five) and five[0] == word
        s[2] += word in five
    print(f'\n{name}')
    print('| subset | inputs | first candidate | top 5 |')
    print('|---|---|---|---|')
    total = [0, 0, 0]
    for subset, (n, first, top) in subsets.items():
        print(f'| {subset} | {n} | {100 * first / n:.0f} % | {100 * top / n:.0f} % |')
        total = [total[0] + n, total[1] + first, total[2] + top]
    print(f'| all | {total[0]} | {100 * total[1] / total[0]:.0f} % | {100 * total[2] / total[0]:.0f} % |')


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    cases = measuring_set()
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        ours = list(pool.map(lambda c: tandle_first_five(sys.argv[1], c[1]), cases))
    report('tandle', cases, ours)
    if os.environ.get('MEASURE_MISSES'):
        for (subset, keys, word), five in zip(cases, ours):
            if not five or five[0] != word:
                print(f'miss\t{subset}\t{keys}\t{word}\t{" ".join(five)}')
    if len(sys.argv) == 3:
        report('librime luna_pinyin', cases, rime_first_five(sys.argv[2], [c[1] for c in cases]))


if __name__ == '__main__':
    main()
