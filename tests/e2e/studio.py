#!/usr/bin/env python3
# tests/e2e/studio.py -- the studio on a virtual display, run from a copy of content/: each saved change
# (a page line, a caption, a broken page and its fix, a ballot, the picture) reaches the frame with the
# section and the scroll position kept; files written half way, renamed over and deleted never end it.
# Usage: studio.py QUORVANE_STUDIO
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from e2e import SOURCE, Display  # noqa: E402

PAGE_AREA = (24, 169, 751, 554)
CAPTION_ROW = (264, 73, 512, 84)  # in the status window, under "VIEWING:"
HELP_ROW = (30, 586, 700, 597)  # the reader's key line under the bottom scroller; the panel covers it
PAGE5 = 'sections/05-group-release-stats.txt'


class Studio:
    def __init__(self, binary, display, content, cache):
        self.display = display
        self.proc = subprocess.Popen([binary, content], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     env=display.env(SDL_AUDIODRIVER='dummy', XDG_CACHE_HOME=cache))
        self.pending = b''
        self.wait_for('started', 60)

    def lines(self, timeout):
        """The studio's lines as they come, until timeout seconds pass without the one wanted."""
        end = time.time() + timeout
        while time.time() < end:
            while b'\n' in self.pending:
                line, self.pending = self.pending.split(b'\n', 1)
                yield line.decode('utf-8', 'replace')
            ready, _, _ = select.select([self.proc.stdout], [], [], 0.1)
            if ready:
                chunk = os.read(self.proc.stdout.fileno(), 65536)
                if not chunk:
                    raise AssertionError('the studio ended: %s' % self.proc.stderr.read().decode(errors='replace'))
                self.pending += chunk

    def wait_for(self, word, timeout=20, missing_ok=False):
        seen = []
        for line in self.lines(timeout):
            seen.append(line)
            if line.split(' ')[0] == word:
                return line, seen
        if missing_ok:
            return None, seen
        raise AssertionError('no "%s" line within %d s; the studio said: %s%s' % (word, timeout, seen, self.where()))

    def where(self):
        """Where a silent studio's threads stand, for the failure's message: once it was silent for 20 s
        on a busy machine, and that was never caught again."""
        if self.proc.poll() is not None:
            return '; it has ended with status %d' % self.proc.returncode
        if shutil.which('gdb') is None:
            return ''
        bt = subprocess.run(['gdb', '-batch', '-p', str(self.proc.pid), '-ex', 'thread apply all bt 12'],
                            capture_output=True, text=True, timeout=120).stdout
        return '; its threads:\n' + '\n'.join(line for line in bt.splitlines() if line.startswith(('#', 'Thread')))

    def compile_of(self, write):
        """Makes a change and waits for the compile of the files as the change left them, with the lines
        before it. A compile that began before the change was done may have read a file the change
        had only truncated (a busy machine can pause between a save's steps for longer than the
        studio's quiet wait); the studio compiles again after it, unless it began after the last step."""
        self.drain()
        write()
        done = time.time()
        compiled, seen = self.wait_for('compiled')
        while compiled_at(compiled) < done:
            later, more = self.wait_for('compiled', missing_ok=True)
            seen += more
            if later is None:
                break
            compiled = later
        return compiled, seen

    def change(self, write):
        """Saves a change and waits until the frame showing it has gone to the screen; the compile
        line, its messages and the shown line's section and top line."""
        compiled, _ = self.compile_of(write)
        shown, seen = self.wait_for('shown')
        words = shown.split(' ')
        time.sleep(0.3)  # the grab comes some frames later
        return compiled, seen, int(words[words.index('section') + 1]), int(words[words.index('top') + 1])

    def drain(self):
        for _ in self.lines(0.3):
            pass

    def key(self, *keys):
        if keys:
            self.display.xdotool('key', '--delay', '30', *keys)

    def close(self):
        alive = self.proc.poll() is None
        self.proc.kill()
        self.proc.wait()
        return alive


def compiled_at(line):
    """When the compile a "compiled STAMP ok|errors in N ms" line tells of began, in time.time()'s seconds."""
    words = line.split(' ')
    return float(words[1]) - float(words[words.index('in') + 1]) / 1000.0


def write(path, text, mode='w'):
    with open(path, mode) as f:
        f.write(text)


def prose_line(path, start):
    """A line of plain prose at compiled line start or below, as its index in the file: the issue
    compiler leaves out the generator's mark lines, so the two numberings differ."""
    with open(path, encoding='utf-8') as f:
        lines = f.read().split('\n')
    compiled, inside = 0, False
    for i, line in enumerate(lines):
        if line.startswith('<<< ') or line == '>>>':
            inside = line != '>>>'
            continue
        compiled += 1
        if compiled >= start and not inside and len(line) > 30 and line.isascii() and \
                all(c.isalnum() or c in " .,;:'-()" for c in line) and ' ' in line.strip():
            return i, lines
    raise AssertionError('no prose line below line %d of %s' % (start, path))


def compiled_lines(path):
    """The page's lines as the issue compiler keeps them: without the generator's mark lines."""
    with open(path, encoding='utf-8') as f:
        return [line for line in f.read().split('\n') if not (line.startswith('<<< ') or line == '>>>')]


def first_changed_line(content, file, text, page):
    """The first line of the page that changes when file holds text and the charts are counted again."""
    with tempfile.TemporaryDirectory() as scratch:
        copy = os.path.join(scratch, 'content')
        shutil.copytree(content, copy)
        write(os.path.join(copy, file), text)
        subprocess.run(['python3', os.path.join(SOURCE, 'tools', 'text', 'generate'), copy, copy], check=True,
                       stdout=subprocess.DEVNULL)
        old, new = compiled_lines(os.path.join(content, page)), compiled_lines(os.path.join(copy, page))
    for n, (a, b) in enumerate(zip(old, new), start=1):
        if a != b:
            return n
    raise AssertionError('the ballot changes nothing in ' + page)


def check(condition, what):
    if not condition:
        raise AssertionError(what)


def test_saved_changes_reach_the_frame(binary, display, content, cache):
    studio = Studio(binary, display, content, cache)
    try:
        studio.key('Escape')
        time.sleep(0.5)
        studio.key('5')
        time.sleep(2.5)  # the blinds close and open
        studio.key(*['Down'] * 40)
        time.sleep(0.5)
        # A comment in the pointer file changes nothing shown; it tells where the page stands.
        _, _, section, top = studio.change(lambda: write(os.path.join(content, 'pointer.txt'), '# noted\n', 'a'))
        check(section == 5 and top > 1, 'section 5 scrolled down, got section %d top %d' % (section, top))
        before = display.shot()

        index, lines = prose_line(os.path.join(content, PAGE5), top + 3)
        changed = list(lines)
        changed[index] = changed[index].swapcase()
        _, _, s, t = studio.change(lambda: write(os.path.join(content, PAGE5), '\n'.join(changed)))
        after = display.shot()
        check((s, t) == (5, top), 'a page edit keeps section 5 at line %d, got %d at %d' % (top, s, t))
        check(after.differs(before, *PAGE_AREA) > 0.001, 'the changed line is not on the screen')
        check(after.differs(before, *CAPTION_ROW) == 0, 'a page edit changed the status window')

        issue = os.path.join(content, 'issue.txt')
        with open(issue, encoding='utf-8') as f:
            text = f.read()
        _, _, s, t = studio.change(lambda: write(issue, text.replace('\nGroup Release Stats.\n',
                                                                         '\nReleases By Group.\n')))
        caption = display.shot()
        check((s, t) == (5, top), 'a caption keeps the page where it was')
        check(caption.differs(after, *CAPTION_ROW) > 0.001, 'the new caption is not in the status window')

        broken = list(changed)
        broken[index] = broken[index] + ' and on' * 12
        compiled, seen, s, t = studio.change(lambda: write(os.path.join(content, PAGE5), '\n'.join(broken)))
        panel = display.shot()
        where = '05-group-release-stats.txt:%d:' % (index + 1)
        check('errors' in compiled and any(where in line for line in seen), 'no error naming %s: %s' % (where, seen))
        check(panel.differs(caption, *HELP_ROW) > 0.05, 'the error panel is not on the frame')
        check(panel.differs(caption, 24, 169, 751, 540) < 0.02, 'the last good page is not shown under the panel')

        compiled, _, s, t = studio.change(lambda: write(os.path.join(content, PAGE5), '\n'.join(changed)))
        mended = display.shot()
        check('ok' in compiled and (s, t) == (5, top), 'the mended page is not back where it was')
        check(mended.differs(caption, *HELP_ROW) == 0, 'the error panel is still there')

        # A ballot of the month taken away: the monthly chart is counted again. Where the chart changes
        # is found by counting a scratch copy, and the page is shown there.
        month = sorted(os.listdir(os.path.join(content, 'ballots')))[-1]
        path = os.path.join(content, 'ballots', month)
        with open(path, encoding='utf-8') as f:
            ballots = f.read()
        first = ballots.index('\nballot ')
        cut = ballots[:first] + ballots[ballots.index('\nballot ', first + 1):]
        line = first_changed_line(content, os.path.join('ballots', month), cut, 'sections/02-monthly-chart.txt')
        studio.key('2')
        time.sleep(2.5)
        studio.key(*['Page_Down'] * ((line - 1) // 32))
        time.sleep(0.5)
        chart = display.shot()
        compiled, _, s, _ = studio.change(lambda: write(path, cut))
        recounted = display.shot()
        check('ok' in compiled and s == 2, 'the recount did not go in: %s, section %d' % (compiled, s))
        check(recounted.differs(chart, *PAGE_AREA) > 0, 'the chart did not change with the ballots (line %d)' % line)

        bmp = os.path.join(content, 'background.bmp')
        with open(bmp, 'rb') as f:
            picture = bytearray(f.read())
        for y in range(290, 310):
            at = 54 + 3 * ((599 - y) * 800 + 5)
            picture[at:at + 3] = b'\x00\x00\xff'
        studio.change(lambda: write(bmp, bytes(picture), 'wb'))
        check(display.shot().pixel(5, 300) == (255, 0, 0), 'the new picture is not behind the reader')
    finally:
        check(studio.close(), 'the studio ended by itself')


def test_half_written_files_never_end_it(binary, display, content, cache):
    studio = Studio(binary, display, content, cache)
    try:
        studio.key('Escape')
        page = os.path.join(content, PAGE5)
        with open(page, 'rb') as f:
            whole = f.read()
        tune = os.path.join(content, 'tunes', 'tune-2.xm')
        with open(tune, 'rb') as f:
            module = f.read()
        # Each step and whether the issue goes in after it.
        def slow_save(text):
            # Truncated, then written a while later: the studio may compile the empty file in between.
            with open(page, 'wb') as f:
                f.flush()
                time.sleep(0.3)
                f.write(text)
        steps = [
            (lambda: write(page, whole[:len(whole) // 2], 'wb'), 'errors'),
            (lambda: slow_save(whole), 'ok'),
            (lambda: slow_save(whole[:len(whole) // 2]), 'errors'),
            (lambda: write(page, whole, 'wb'), 'ok'),
            (lambda: (write(page + '.new', whole[:100], 'wb'), os.replace(page + '.new', page)), 'errors'),
            (lambda: os.remove(page), 'errors'),
            (lambda: write(tune, module[:len(module) // 3], 'wb'), 'errors'),
            (lambda: os.remove(tune), 'errors'),
            (lambda: write(os.path.join(content, 'background.bmp'), 'BM', 'w'), 'errors'),
            (lambda: os.mkfifo(os.path.join(content, 'scroll.txt.fifo')) or os.replace(
                os.path.join(content, 'scroll.txt.fifo'), os.path.join(content, 'scroll.txt')), 'errors'),
        ]
        for n, (step, outcome) in enumerate(steps):
            compiled, seen = studio.compile_of(step)
            check(outcome in compiled, 'step %d: not %s: %s' % (n, outcome, seen))
            studio.wait_for('shown')
        # Everything put back: the issue goes in again.
        os.remove(os.path.join(content, 'scroll.txt'))
        shutil.copytree(os.path.join(SOURCE, 'content'), content, dirs_exist_ok=True)
        compiled, _ = studio.wait_for('compiled')
        while 'ok' not in compiled:
            compiled, _ = studio.wait_for('compiled')
        studio.wait_for('shown')
    finally:
        check(studio.close(), 'the studio ended by itself')


def main():
    binary = os.path.abspath(sys.argv[1])
    failed = 0
    for test in (test_saved_changes_reach_the_frame, test_half_written_files_never_end_it):
        work = tempfile.mkdtemp(prefix='quorvane-studio-')
        display = Display()
        content = os.path.join(work, 'content')
        shutil.copytree(os.path.join(SOURCE, 'content'), content)
        try:
            test(binary, display, content, os.path.join(work, 'cache'))
            print('ok      %s' % test.__name__)
        except AssertionError as e:
            failed += 1
            print('FAILED  %s: %s' % (test.__name__, e))
        finally:
            display.close()
            shutil.rmtree(work, ignore_errors=True)
    print('%d passed, %d failed' % (2 - failed, failed))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
