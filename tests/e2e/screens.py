#!/usr/bin/env python3
"""The real magazine on screens of other sizes, bare and under openbox, on both present paths, and its
window mode: what each screen grab shows is compared with the replay tool's frame, placed and scaled as
the program does it (quorvane-screen-check), everywhere except where the frame moves by itself.

Run: screens.py QUORVANE QUORVANE_REPLAY QUORVANE_SCREEN_CHECK QUORVANE_GL_BARS [TEST ...]
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import struct
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e import BUTTONS, Display, Magazine, centre  # noqa: E402

REPLAY = CHECK = GL_BARS = None
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# Left of the page, over plain background: the pointer rests here unless a test clicks elsewhere.
REST = (10, 300)


def fit(w, h):
    """Where the 800 x 600 frame lies in a w x h target: (x, y, width, height)."""
    if w * 600 > h * 800:
        fw, fh = (h * 800 * 2 + 600) // 1200, h
    else:
        fw, fh = w, (w * 600 * 2 + 800) // 1600
    return (w - fw) // 2, (h - fh) // 2, fw, fh


def to_screen(rect, fx, fy):
    x, y, w, h = rect
    return x + int((fx + 0.5) * w / 800), y + int((fy + 0.5) * h / 600)


class Expected:
    """Replay shots of the reader with the pointer at a frame position, after an optional click; the
    clock and the time of day differ between them, so what moves by itself shows as a difference."""

    def __init__(self, pointer, click=False):
        self.dir = tempfile.mkdtemp(prefix='quorvane-expected-')
        lines = ['time 12:00:00', 'frames 1', 'key down escape', 'frames 1', 'key up escape',
                 'mouse %d %d' % pointer, 'frames 5']
        if click:
            lines += ['button down', 'frames 1', 'button up']
        lines += ['frames 200', 'shot s0.ppm']
        # Enough frames apart that the scroller's text has passed over every point of its row.
        for i, (clock, step) in enumerate((('13:47:29', 37), ('21:05:52', 23), ('08:19:40', 11), ('23:58:07', 53),
                                           ('10:10:10', 71), ('16:32:55', 97), ('04:44:21', 131))):
            lines += ['time ' + clock, 'frames %d' % step, 'shot s%d.ppm' % (i + 1)]
        script = os.path.join(self.dir, 'expected.replay')
        with open(script, 'w') as f:
            f.write('\n'.join(lines) + '\n')
        subprocess.run([REPLAY, script], cwd=self.dir, capture_output=True)
        self.shots = [os.path.join(self.dir, 's%d.ppm' % i) for i in range(8)]
        assert all(os.path.exists(s) for s in self.shots), 'the replay tool shot nothing'

    def check(self, display, window='root', settle=30.0):
        """Grabs until the screen is the replay frame, or until it stands still as something else: a
        frame that came after the last grab with none of the compared pixels changed. A busy machine
        may still be fading a glow or sending a frame when the first grab is taken."""
        grabs = [os.path.join(self.dir, 'grab%d.ppm' % i) for i in range(2)]
        previous, taken = [], 0
        deadline = time.time() + settle
        while True:
            grab = grabs[taken % 2]
            taken += 1
            subprocess.run(['import', '-window', window, '-depth', '8', 'ppm:' + grab], env=display.env(),
                           check=True)
            # The bottom scroller's row: its text passes by itself, and shots may miss a glyph's rarer rows.
            result = subprocess.run([CHECK, '--skip', '0,567,800,16'] + previous + [grab] + self.shots,
                                    capture_output=True, text=True)
            settling = result.returncode == 3 or (result.returncode == 1 and not previous)
            if not settling or time.time() > deadline:
                break
            previous = ['--previous', grab]
            time.sleep(0.3)
        said = result.stdout.strip() + (' (after %d grabs)' % taken if taken > 1 else '')
        assert result.returncode == 0, 'the screen is not the replay frame: ' + said
        print("   ", said, flush=True)
        return result.stdout

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def geometry(display, window):
    out = subprocess.run(['xwininfo', '-id', window], env=display.env(), capture_output=True, text=True).stdout
    value = {k: int(re.search(k + r':\s+(-?\d+)', out).group(1))
             for k in ('Absolute upper-left X', 'Absolute upper-left Y', 'Width', 'Height')}
    return (value['Absolute upper-left X'], value['Absolute upper-left Y'], value['Width'], value['Height'])


def start(binary, display, path):
    display.xdotool('mousemove', 0, 0)
    mag = Magazine(binary, display, audio='dummy', extra={'QUORVANE_PRESENT': path})
    return mag


def full_screen(binary, size, wm, path):
    w, h = (int(v) for v in size.split('x'))
    display = Display(window_manager=wm, size=size)
    expected = Expected(REST)
    mag = None
    try:
        mag = start(binary, display, path)
        assert geometry(display, mag.window) == (0, 0, w, h), \
            'the window does not cover the %s screen: %s' % (size, geometry(display, mag.window))
        display.xdotool('mousemove', *to_screen(fit(w, h), *REST))
        time.sleep(0.3)
        mag.key('Escape')
        time.sleep(3.0)
        expected.check(display)
    finally:
        if mag:
            mag.close()
        expected.close()
        display.close()


def test_the_check_waits_only_while_the_screen_may_still_change():
    # A grab is the replay frame, or wrong and still changing (exit 3: grab again), or wrong and standing
    # (exit 1): a frame arrived since the previous grab and nothing compared changed.
    expected = Expected(REST)
    try:
        header = b'P6\n800 600\n255\n'

        def grab(shot, name, colour):
            with open(expected.shots[shot], 'rb') as f:
                data = bytearray(f.read())
            assert data.startswith(header), 'the replay tool wrote another kind of shot'
            at = len(header) + 3 * 350  # the masthead's top row: compared in every shot
            data[at:at + 3] = colour
            path = os.path.join(expected.dir, name)
            with open(path, 'wb') as f:
                f.write(data)
            return path
        s0, s1 = expected.shots[:2]
        wrong = grab(0, 'wrong.ppm', b'\1\2\3')
        wrong_later = grab(1, 'wrong-later.ppm', b'\1\2\3')
        other_later = grab(1, 'other-later.ppm', b'\4\5\6')
        cases = [('the frame', [s0], 0), ('a wrong first grab', [wrong], 1),
                 ('wrong with no frame since the previous grab', ['--previous', wrong, wrong], 3),
                 ('wrong, standing while a frame came', ['--previous', wrong, wrong_later], 1),
                 ('wrong, still changing', ['--previous', other_later, wrong], 3),
                 ('the frame after a wrong grab', ['--previous', wrong, s1], 0)]
        for name, args, want in cases:
            result = subprocess.run([CHECK] + args + expected.shots, capture_output=True, text=True)
            assert result.returncode == want, '%s: the check ended with %d, not %d: %s' % (
                name, result.returncode, want, result.stdout.strip())
    finally:
        expected.close()


def test_full_screen_shows_the_whole_frame_at_every_size():
    for size, wm in (('800x600', False), ('1024x768', False), ('1920x1080', True), ('1280x1024', True),
                     ('640x480', False)):
        for path in ('surface', 'gl'):
            try:
                full_screen(BINARY, size, wm, path)
            except AssertionError as e:
                raise AssertionError('%s%s, %s path: %s' % (size, ' under openbox' if wm else '', path, e))


def into_the_window_mode(mag, display):
    """From the intro into the reader and Alt+Enter: the window's place and size."""
    mag.key('Escape')
    time.sleep(0.5)
    mag.key('alt+Return')
    time.sleep(1.5)
    return geometry(display, mag.window)


def on_both_paths(run):
    for path in ('surface', 'gl'):
        try:
            run(path)
        except AssertionError as e:
            raise AssertionError('%s path: %s' % (path, e))


def test_the_window_mode_resizes_maximises_and_maps_the_pointer():
    on_both_paths(window_mode)


def window_mode(path):
    display = Display(window_manager=True, size='1920x1080')
    mag = None
    try:
        mag = start(BINARY, display, path)
        x, y, w, h = into_the_window_mode(mag, display)
        assert (w, h) == (800, 600), 'the window opened at %dx%d, not 800x600 on a 1080-row desktop' % (w, h)
        hints = subprocess.run(['xprop', '-id', mag.window, 'WM_NORMAL_HINTS'], env=display.env(),
                               capture_output=True, text=True).stdout
        assert 'maximum size' not in hints or 'maximum size: 800 by 600' not in hints, 'the window cannot grow'
        sizes = [('as opened', None, 'section2'), ('resized', (1000, 750), 'section5'),
                 ('maximised', 'max', 'section8')]
        for name, change, button in sizes:
            if change == 'max':
                subprocess.run(['wmctrl', '-i', '-r', mag.window, '-b', 'add,maximized_vert,maximized_horz'],
                               env=display.env(), check=True)
            elif change:
                display.xdotool('windowsize', mag.window, *change)
            time.sleep(1.0)
            x, y, w, h = geometry(display, mag.window)
            if change == 'max':
                assert w > 1000 and h > 750, 'maximised, the window is only %dx%d' % (w, h)
            elif change:
                assert (w, h) == change, 'resized to %s, the window is %dx%d' % (change, w, h)
            sx, sy = to_screen(fit(w, h), *centre(button))
            display.xdotool('mousemove', '--window', mag.window, sx, sy)
            time.sleep(0.2)
            display.xdotool('click', 1)
            time.sleep(4.0)
            expected = Expected(centre(button), click=True)
            try:
                expected.check(display, mag.window)
            except AssertionError as e:
                raise AssertionError('%s (%dx%d), after a click on %s: %s' % (name, w, h, button, e))
            finally:
                expected.close()
        assert mag.running()
    finally:
        if mag:
            mag.close()
        display.close()


def window_state(display, window):
    out = subprocess.run(['xprop', '-id', window, '_NET_WM_STATE'], env=display.env(), capture_output=True,
                         text=True).stdout
    return {name for name in ('MAXIMIZED_VERT', 'MAXIMIZED_HORZ', 'FULLSCREEN') if '_NET_WM_STATE_' + name in out}


def test_alt_enter_gives_back_the_window_as_it_was():
    # From full screen to the window, resized; twice Alt+Enter; then maximised, twice Alt+Enter, and
    # the window as it was before maximising when it is restored.
    maximised = {'MAXIMIZED_VERT', 'MAXIMIZED_HORZ'}
    for path in ('surface', 'gl'):
        display = Display(window_manager=True, size='1920x1080')
        mag = None
        try:
            mag = start(BINARY, display, path)
            mag.key('Escape')
            time.sleep(0.5)

            def toggle_twice(what):
                mag.key('alt+Return')
                time.sleep(1.0)
                x, y, w, h = geometry(display, mag.window)
                assert (w, h) == (1920, 1080) and 'FULLSCREEN' in window_state(display, mag.window), \
                    '%s path, %s: Alt+Enter gave %dx%d %s, not full screen' % (
                        path, what, w, h, window_state(display, mag.window))
                mag.key('alt+Return')
                time.sleep(1.0)
                return geometry(display, mag.window), window_state(display, mag.window)

            mag.key('alt+Return')
            time.sleep(1.0)
            display.xdotool('windowsize', mag.window, 1000, 750)
            time.sleep(1.0)
            resized = geometry(display, mag.window)
            assert resized[2:] == (1000, 750), '%s path: resizing gave %s' % (path, resized)
            back, state = toggle_twice('resized')
            # Its size; the place may be off by the frame, which the window manager puts back late.
            assert back[2:] == resized[2:] and state == set(), \
                '%s path: the resized window %s came back as %s %s' % (path, resized, back, state)
            subprocess.run(['wmctrl', '-i', '-r', mag.window, '-b', 'add,maximized_vert,maximized_horz'],
                           env=display.env(), check=True)
            time.sleep(1.0)
            big = geometry(display, mag.window)
            assert window_state(display, mag.window) == maximised and big[2] > 1800, \
                '%s path: maximising gave %s %s' % (path, big, window_state(display, mag.window))
            back, state = toggle_twice('maximised')
            assert back == big and state == maximised, '%s path: the maximised window %s came back as %s %s' % (
                path, big, back, state)
            subprocess.run(['wmctrl', '-i', '-r', mag.window, '-b', 'remove,maximized_vert,maximized_horz'],
                           env=display.env(), check=True)
            time.sleep(1.0)
            restored = geometry(display, mag.window)
            assert restored[2:] == (1000, 750), '%s path: restored from maximised, the window is %s' % (
                path, restored)
            expected = Expected(REST)
            try:
                display.xdotool('mousemove', '--window', mag.window, *to_screen(fit(1000, 750), *REST))
                time.sleep(1.5)
                expected.check(display, mag.window)
            finally:
                expected.close()
            assert mag.running()
        finally:
            if mag:
                mag.close()
            display.close()


def test_an_uncovered_window_and_a_mode_change_show_the_whole_frame():
    # The present sends only rows that changed: after an expose or a new mode it must send all of them.
    on_both_paths(uncovered_then_full_screen)


def uncovered_then_full_screen(path):
    display = Display(window_manager=True, size='1920x1080')
    mag = other = None
    expected = Expected(centre('section8'), click=True)
    try:
        mag = start(BINARY, display, path)
        x, y, w, h = into_the_window_mode(mag, display)
        display.xdotool('mousemove', '--window', mag.window, *to_screen(fit(w, h), *centre('section8')))
        time.sleep(0.2)
        display.xdotool('click', 1)
        time.sleep(4.0)
        # Over the masthead and the left buttons, whose rows stand still; the X server keeps nothing
        # of what another window covered.
        other = subprocess.Popen(['xmessage', '-geometry', '330x200+%d+%d' % (x, y), 'over the masthead'],
                                 env=display.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.5)
        other.kill()
        other.wait()
        other = None
        time.sleep(1.0)
        try:
            expected.check(display, mag.window)
        except AssertionError as e:
            raise AssertionError('uncovered again: %s' % e)
        display.xdotool('windowactivate', '--sync', mag.window)
        mag.key('alt+Return')
        time.sleep(1.5)
        assert geometry(display, mag.window) == (0, 0, 1920, 1080), 'alt+Return did not bring full screen back'
        display.xdotool('mousemove', *to_screen(fit(1920, 1080), *centre('section8')))
        time.sleep(4.0)  # the glows that the pointer's way across other buttons lit fade
        try:
            expected.check(display)
        except AssertionError as e:
            raise AssertionError('full screen again: %s' % e)
    finally:
        if other:
            other.kill()
            other.wait()
        if mag:
            mag.close()
        expected.close()
        display.close()


def test_a_desktop_scaled_twice_gets_the_frame_scaled_once_in_its_own_pixels():
    # Weston on the virtual X screen, 2560 x 1600 pixels shown as a 1280 x 800 desktop: the program's
    # window has the screen's pixels, so the grab is the frame scaled sharply to 2133 x 1600 by our scaler,
    # not scaled to 1067 x 800 and then doubled by the compositor.
    display = Display(size='2560x1600')
    runtime = tempfile.mkdtemp(prefix='quorvane-wayland-')
    os.chmod(runtime, 0o700)
    weston = mag = None
    expected = Expected(REST)
    try:
        # No fades: a slow machine would still be fading when the screen is grabbed.
        config = os.path.join(runtime, 'weston.ini')
        with open(config, 'w') as f:
            f.write('[shell]\nstartup-animation=none\nanimation=none\nclose-animation=none\n'
                    'focus-animation=none\n')
        weston = subprocess.Popen(['weston', '--config=' + config, '--backend=x11-backend.so', '--use-pixman',
                                   '--scale=2', '--width=1280', '--height=800', '--socket=quorvane-test',
                                   '--idle-time=0'],
                                  env=display.env(XDG_RUNTIME_DIR=runtime), stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        deadline = time.time() + 10
        while not os.path.exists(os.path.join(runtime, 'quorvane-test')) and time.time() < deadline:
            time.sleep(0.1)
        time.sleep(1.0)
        env = display.env(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY='quorvane-test', SDL_AUDIODRIVER='dummy',
                          LP_NUM_THREADS='1')
        del env['DISPLAY']
        mag = subprocess.Popen([BINARY], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(4.0)
        assert mag.poll() is None, 'the magazine ended on Wayland with status %d' % mag.returncode
        rest = to_screen(fit(2560, 1600), *REST)

        def point():
            for x, y in ((rest[0] + 40, rest[1] + 40), rest):
                display.xdotool('mousemove', x, y)
                time.sleep(0.3)
        point()
        display.xdotool('key', 'Escape')
        time.sleep(1.0)
        point()
        # Software GL at this size is slow on a busy machine, and the buttons' glows fade in over 63 frames:
        # look again until the frame stands. The nested compositor does not always pass the pointer's
        # motion on, so the reader's pointer may stand elsewhere: a pointer's worth of pixels may differ,
        # where the frame scaled to 1067 x 800 and doubled differs in nearly half of them.
        deadline = time.time() + 20
        while True:
            time.sleep(1.0)
            try:
                expected.check(display, settle=0)
                break
            except AssertionError as e:
                counts = re.search(r'(\d+) pixels compared, (\d+) differ', str(e))
                if counts and int(counts.group(2)) * 500 < int(counts.group(1)):
                    break
                if time.time() > deadline:
                    raise
    finally:
        expected.close()
        for p in (mag, weston):
            if p and p.poll() is None:
                p.kill()
                p.wait()
        display.close()
        shutil.rmtree(runtime, ignore_errors=True)


def test_the_gl_path_clears_every_bar_row_over_an_old_picture():
    # llvmpipe hands out black buffers, which would hide a bar left uncleared: the tool paints them
    # magenta first. Bars left and right, then above and below.
    for size in ('1100x700', '900x800'):
        w, h = (int(v) for v in size.split('x'))
        display = Display(size=size)
        tool = None
        try:
            tool = subprocess.Popen([GL_BARS], env=display.env(LP_NUM_THREADS='1'), stdin=subprocess.PIPE,
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            said = tool.stdout.readline()
            assert said == b'presented\n', 'the GL tool did not present on %s: %r' % (
                size, said + tool.stderr.read() if tool.poll() is not None else said)
            time.sleep(0.5)
            shot = display.shot()
            fx, fy, fw, fh = fit(w, h)
            black, white = b'\0\0\0', b'\xff\xff\xff'
            inside = black * fx + white * fw + black * (w - fx - fw)
            wrong = [y for y in range(h) if shot.data[3 * w * y:3 * w * (y + 1)] !=
                     (inside if fy <= y < fy + fh else black * w)]
            assert not wrong, 'on %s, %d rows are not black bars around the white frame at %s, first row %d' % (
                size, len(wrong), (fx, fy, fw, fh), wrong[0])
        finally:
            if tool:
                tool.stdin.close()
                try:
                    tool.wait(5)
                except subprocess.TimeoutExpired:
                    tool.kill()
            display.close()


def test_a_window_without_the_focus_keeps_showing_frames():
    display = Display(window_manager=True, size='1920x1080')
    mag = other = None
    try:
        mag = start(BINARY, display, 'surface')
        mag.key('Escape')
        time.sleep(0.5)
        mag.key('alt+Return')
        time.sleep(1.0)
        other = subprocess.Popen(['xmessage', '-geometry', '300x100+0+0', 'elsewhere'], env=display.env(),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        found = subprocess.run(['xdotool', 'search', '--name', 'xmessage'], env=display.env(),
                               capture_output=True, text=True).stdout.split()
        assert found, 'no other window to focus'
        display.xdotool('windowactivate', '--sync', found[0])
        time.sleep(0.5)
        active = subprocess.run(['xdotool', 'getactivewindow'], env=display.env(), capture_output=True,
                                text=True).stdout.strip()
        assert active != mag.window, 'the magazine still has the focus'

        def scroller():
            out = subprocess.run(['import', '-window', mag.window, '-crop', '800x20+0+575', '-depth', '8',
                                  'rgb:-'], env=display.env(), capture_output=True, check=True)
            return out.stdout
        # A busy machine may take a while over a frame: wait for one, up to far longer than any frame takes.
        first, deadline = scroller(), time.time() + 10
        later = scroller()
        while later == first and time.time() < deadline:
            time.sleep(0.2)
            later = scroller()
        assert later != first, 'the bottom scroller stood still while another window had the focus'
    finally:
        if other:
            other.kill()
            other.wait()
        if mag:
            mag.close()
        display.close()


def png_pixels(path):
    """The ARGB values of an 8-bit RGBA PNG with unfiltered rows, as packaging/make-icons writes it."""
    with open(path, 'rb') as f:
        data = f.read()
    pos, packed, width, height = 8, b'', 0, 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height = struct.unpack('>II', body[:8])
        elif kind == b'IDAT':
            packed += body
        pos += 12 + length
    raw = zlib.decompress(packed)
    values = []
    for y in range(height):
        row = raw[y * (4 * width + 1):(y + 1) * (4 * width + 1)]
        assert row[0] == 0, 'a filtered row in the icon'
        for x in range(width):
            r, g, b, a = row[1 + 4 * x:5 + 4 * x]
            values.append(a << 24 | r << 16 | g << 8 | b)
    return width, height, values


def test_the_window_carries_the_installed_icon():
    display = Display()
    mag = None
    try:
        mag = start(BINARY, display, 'surface')
        out = subprocess.run(['xprop', '-id', mag.window, '-notype', '-f', '_NET_WM_ICON', '32c',
                              ' = $0+\\n', '_NET_WM_ICON'], env=display.env(),
                             capture_output=True, text=True).stdout
        assert '=' in out, 'the window has no _NET_WM_ICON'
        got = [int(v) for v in out.split('=', 1)[1].replace(',', ' ').split()]
        w, h, want = png_pixels(os.path.join(SOURCE, 'packaging', 'icon-64.png'))
        assert got[:2] == [w, h], 'the icon is %dx%d, not %dx%d' % (got[0], got[1], w, h)
        assert got[2:2 + w * h] == want, 'the icon is not the picture of packaging/icon-64.png'
    finally:
        if mag:
            mag.close()
        display.close()


def main():
    global BINARY, REPLAY, CHECK, GL_BARS
    BINARY, REPLAY, CHECK, GL_BARS = (os.path.abspath(a) for a in sys.argv[1:5])
    chosen = sys.argv[5:]
    tests = [(n, f) for n, f in sorted(globals().items()) if n.startswith('test_')]
    tests.sort(key=lambda t: t[1].__code__.co_firstlineno)
    if chosen:
        tests = [t for t in tests if any(c in t[0] for c in chosen)]
    failed = 0
    for name, test in tests:
        try:
            test()
            print('ok      %s' % name, flush=True)
        except Exception as e:  # a failed check or a tool that broke: both fail the test
            failed += 1
            print('FAILED  %s: %s' % (name, e), flush=True)
    print('%d passed, %d failed' % (len(tests) - failed, failed))
    return 1 if failed else 0


if __name__ == '__main__':
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    sys.exit(main())
