#!/usr/bin/env python3
"""End-to-end tests of the real magazine on a virtual X display, driven as a reader drives it.

Each test starts build/quorvane under Xvfb with SDL's disk audio driver, moves the mouse and
presses keys with xdotool, and judges what the screen shows (screenshots of the root window) and what the
sound device was given. Run: e2e.py QUORVANE_BINARY [TEST ...]
"""
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))

# Button rectangles (x, y, width, height; inclusive) as the button table gives them.
BUTTONS = {
    'section2': (72, 77, 169, 17), 'section5': (72, 136, 169, 17), 'sound': (730, 61, 21, 14),
    'quit': (28, 60, 21, 14), 'arrow_up': (764, 107, 16, 15), 'arrow_down': (764, 554, 16, 15),
    'tune1': (339, 17, 21, 15), 'tune2': (364, 17, 21, 15), 'section8': (539, 96, 169, 17),
}


def centre(name):
    x, y, w, h = BUTTONS[name]
    return x + w // 2, y + h // 2


class Shot:
    """An 800 x 600 screenshot as rows of (r, g, b)."""

    def __init__(self, data, width, height):
        self.data, self.width, self.height = data, width, height

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return self.data[i], self.data[i + 1], self.data[i + 2]

    def region(self, left, top, right, bottom):
        return [self.pixel(x, y) for y in range(top, bottom + 1) for x in range(left, right + 1)]

    def differs(self, other, left, top, right, bottom):
        """Share of the region's pixels that differ between two shots."""
        a, b = self.region(left, top, right, bottom), other.region(left, top, right, bottom)
        return sum(1 for p, q in zip(a, b) if p != q) / len(a)


def read_ppm(blob):
    parts, pos = [], 0
    while len(parts) < 4:
        while blob[pos:pos + 1].isspace():
            pos += 1
        if blob[pos:pos + 1] == b'#':
            pos = blob.index(b'\n', pos) + 1
            continue
        end = pos
        while not blob[end:end + 1].isspace():
            end += 1
        parts.append(blob[pos:end])
        pos = end
    width, height = int(parts[1]), int(parts[2])
    return Shot(blob[pos + 1:pos + 1 + 3 * width * height], width, height)


def read_background():
    with open(os.path.join(SOURCE, 'content', 'background.bmp'), 'rb') as f:
        bmp = f.read()

    def pixel(x, y):
        i = 54 + 3 * ((599 - y) * 800 + x)
        return bmp[i + 2], bmp[i + 1], bmp[i]
    return pixel


class Display:
    """A private Xvfb screen, optionally with a window manager."""

    def __init__(self, window_manager=False, size='800x600'):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ['Xvfb', '-displayfd', str(write), '-screen', '0', size + 'x24', '-nolisten', 'tcp'],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b''
        while not number.endswith(b'\n'):
            chunk = os.read(read, 16)
            if not chunk:
                raise RuntimeError('Xvfb did not start')
            number += chunk
        os.close(read)
        self.name = ':' + number.decode().strip()
        self.wm = None
        if window_manager:
            self.wm = subprocess.Popen(['openbox'], env=self.env(), stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            time.sleep(1.0)

    def env(self, **extra):
        env = dict(os.environ)
        env['DISPLAY'] = self.name
        env.pop('SDL_VIDEODRIVER', None)
        env.update(extra)
        return env

    def shot(self):
        ppm = subprocess.run(['import', '-window', 'root', '-depth', '8', 'ppm:-'], env=self.env(), capture_output=True,
                             check=True)
        return read_ppm(ppm.stdout)

    def answers(self):
        return subprocess.run(['xdpyinfo'], env=self.env(), capture_output=True).returncode == 0

    def xdotool(self, *args):
        subprocess.run(['xdotool'] + [str(a) for a in args], env=self.env(), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def close(self):
        for p in (self.wm, self.xvfb):
            if p:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()


class Magazine:
    """The real binary on a display, its sound going to a file."""

    def __init__(self, binary, display, audio='disk', extra=None):
        self.display = display
        self.dir = tempfile.mkdtemp(prefix='quorvane-e2e-')
        self.audio = os.path.join(self.dir, 'audio.raw')
        env = display.env(SDL_AUDIODRIVER=audio, SDL_DISKAUDIOFILE=self.audio,
                          LP_NUM_THREADS='1', **(extra or {}))
        # On a machine running many X servers at once, a new Xvfb now and then refuses its first
        # client (SDL then reports x11 as not available); one more start tells that from a fault.
        for attempt in (1, 2):
            self.process = subprocess.Popen([binary], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            if self.wait_for_window(last=attempt == 2):
                return

    def wait_for_window(self, last=True):
        deadline = time.time() + 10
        while time.time() < deadline:
            if self.process.poll() is not None:
                if not last and self.process.returncode == 255 and self.display.answers():
                    print('note: the magazine found no display at its first start; starting it again')
                    return False
                raise AssertionError('the magazine ended at start with status %d' % self.process.returncode)
            found = subprocess.run(['xdotool', 'search', '--name', 'THE QUORVANE'],
                                   env=self.display.env(), capture_output=True)
            if found.returncode == 0 and found.stdout.strip():
                self.window = found.stdout.split()[0].decode()
                time.sleep(0.5)
                return True
            time.sleep(0.1)
        raise AssertionError('no window named THE QUORVANE appeared')

    def running(self):
        return self.process.poll() is None

    def wait(self, seconds):
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            return None

    def key(self, *names):
        self.display.xdotool('key', '--delay', '60', *names)

    def click(self, x, y, hold=0.1):
        self.display.xdotool('mousemove', x, y)
        time.sleep(0.15)
        self.display.xdotool('mousedown', 1)
        time.sleep(hold)
        self.display.xdotool('mouseup', 1)

    def audio_bytes(self):
        try:
            with open(self.audio, 'rb') as f:
                return f.read()
        except FileNotFoundError:
            return b''

    def leave_intro(self):
        self.key('Escape')
        time.sleep(1.5)  # the buttons' start-up glow fades in 63 frames

    def close(self):
        if self.running():
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.dir, ignore_errors=True)


def loud(samples_bytes):
    """RMS of 16-bit little-endian samples."""
    n = len(samples_bytes) // 2
    if n == 0:
        return 0.0
    values = struct.unpack('<%dh' % n, samples_bytes[:2 * n])
    return (sum(v * v for v in values) / n) ** 0.5


def count_band(shot, row, colour):
    return sum(1 for x in range(50, 750) if shot.pixel(x, row) == colour)


# ---- the tests ------------------------------------------------------------------------------

def test_intro_shows_bands_bar_logo_scroller_and_plays_the_sid(mag):
    time.sleep(2.5)
    shot = mag.display.shot()
    assert count_band(shot, 390, (0xAA, 0, 0)) == 700, 'the red band row 390 is not dark red'
    assert count_band(shot, 400, (0xFF, 0xFF, 0xFF)) > 300, 'the red band has no white middle'
    assert count_band(shot, 430, (0, 0, 0xAA)) == 700, 'the blue band row 430 is not dark blue'
    bar = {(0, 0xAA, 0), (0x55, 0xDD, 0x55)}
    # Column 55 lies left of the logo's ink and the first line, so the bar always shows there.
    bar_rows = [y for y in range(45, 264) if shot.pixel(55, y) in bar | {(0xFF, 0xFF, 0xFF)}]
    # 49 rows; a screenshot taken across two frames may catch a few more or fewer.
    assert 40 <= len(bar_rows) <= 60, 'no 49-row green bar between rows 45 and 263 (%d rows)' % len(bar_rows)
    logo = [p for p in shot.region(49, 105, 749, 169) if p != (0, 0, 0) and p not in bar and p != (255, 255, 255)]
    assert len(logo) > 500, 'the logo does not show'
    time.sleep(2.0)
    shot = mag.display.shot()
    greys = [p for p in shot.region(51, 482, 749, 497) if p[0] == p[1] == p[2] and p[0] > 0]
    assert len(greys) > 50, 'the scroller shows no grey text'
    assert all(shot.pixel(x, 490)[0] == shot.pixel(x, 490)[1] for x in (0, 20, 50, 750, 799)), 'scroller outside its window'
    sound = mag.audio_bytes()
    assert len(sound) > 44100, 'the SID tune wrote less than half a second of sound'
    assert loud(sound[-88200:]) > 200, 'the SID tune is silent'


def test_tribute_keys_switch_the_texts(mag):
    time.sleep(1.0)
    before = mag.display.shot()
    mag.display.xdotool('keydown', 'j', 'keydown', 'q', 'keydown', 'v')
    time.sleep(0.3)
    mag.display.xdotool('keyup', 'j', 'keyup', 'q', 'keyup', 'v')
    time.sleep(0.5)
    after = mag.display.shot()
    assert after.differs(before, 0, 370, 799, 385) > 0.01, 'line 2 did not change to the tribute text'
    assert after.differs(before, 0, 524, 799, 539) > 0.01, 'line 5 did not change to the tribute text'
    assert mag.running()


def test_escape_leaves_the_intro_for_the_background_and_the_first_tune(mag):
    time.sleep(1.0)
    mag.key('Escape')
    time.sleep(0.3)
    xm_start = mag.audio_bytes()
    time.sleep(1.7)
    shot = mag.display.shot()
    background = read_background()
    points = [(5, 5), (400, 5), (795, 595), (2, 300), (300, 160), (760, 590), (10, 590)]
    wrong = [(x, y) for x, y in points if shot.pixel(x, y) != background(x, y)]
    assert not wrong, 'the reader does not show the background at %s' % wrong
    page = shot.region(24, 169, 752, 555)
    assert sum(1 for p in page if p == (0, 0, 0)) > len(page) // 4, 'the page area shows no text cells'
    sound = mag.audio_bytes()
    assert len(sound) > len(xm_start) > 0, 'the tracker tune is not writing sound'
    assert loud(sound[-88200:]) > 200, 'the first tracker tune is silent'
    assert mag.running()


def test_the_left_button_leaves_the_intro(mag):
    time.sleep(0.5)
    mag.click(400, 300)
    time.sleep(1.5)
    shot = mag.display.shot()
    assert shot.pixel(5, 5) == read_background()(5, 5), 'the left button did not leave the intro'


def test_a_section_button_plays_the_blinds_and_brings_the_page(mag):
    mag.leave_intro()
    before = mag.display.shot()
    mag.click(*centre('section2'), hold=0.05)
    time.sleep(0.35)
    blinds = mag.display.shot()
    rows = [all(p == (0, 0, 0) for p in blinds.region(24, y, 752, y)) for y in range(169, 200)]
    assert any(rows), 'no blinds row is drawn during the page change'
    time.sleep(2.0)
    after = mag.display.shot()
    assert after.differs(before, 24, 169, 752, 555) > 0.05, 'the new page did not come in'
    assert after.differs(before, 266, 74, 511, 85) > 0.01, 'the status window does not name the new section'


def page_moved(mag, action):
    mag.leave_intro()
    mag.click(*centre('section5'), hold=0.05)  # the long page
    mag.display.xdotool('mousemove', 400, 590)
    time.sleep(2.2)
    before = mag.display.shot()
    action()
    time.sleep(0.5)
    after = mag.display.shot()
    return after.differs(before, 24, 169, 752, 555)


def test_down_key_scrolls(mag):
    def hold_down():
        mag.display.xdotool('keydown', 'Down')
        time.sleep(0.8)
        mag.display.xdotool('keyup', 'Down')
    assert page_moved(mag, hold_down) > 0.05


def test_the_wheel_scrolls(mag):
    def wheel():
        mag.display.xdotool('mousemove', 400, 350)
        time.sleep(0.1)
        mag.display.xdotool('click', '--repeat', '3', '5')
    assert page_moved(mag, wheel) > 0.05


def test_the_arrow_button_scrolls(mag):
    assert page_moved(mag, lambda: mag.click(*centre('arrow_down'), hold=0.8)) > 0.05


def test_dragging_the_text_scrolls(mag):
    def drag():
        mag.display.xdotool('mousemove', 400, 250)
        time.sleep(0.1)
        mag.display.xdotool('mousedown', 1)
        time.sleep(0.1)
        mag.display.xdotool('mousemove', 400, 400)
        time.sleep(0.5)
        mag.display.xdotool('mouseup', 1)
    assert page_moved(mag, drag) > 0.05


def test_a_tune_tab_switches_the_tune(mag):
    mag.leave_intro()
    before = mag.display.shot()
    first = len(mag.audio_bytes())
    mag.click(*centre('tune2'))
    time.sleep(1.0)
    after = mag.display.shot()
    assert after.differs(before, 266, 101, 511, 112) > 0.01, 'the status window does not show the new title'
    assert 0 < len(mag.audio_bytes()) < first + 44100 * 4 * 0.5, 'the new tune did not start afresh'


def test_the_sound_button_mutes(mag):
    mag.leave_intro()
    mag.click(*centre('sound'))
    time.sleep(0.5)
    size = len(mag.audio_bytes())
    time.sleep(1.0)
    assert len(mag.audio_bytes()) == size, 'sound is still being written after muting'
    assert mag.running()


def test_the_quit_button_ends_with_status_0(mag):
    mag.leave_intro()
    mag.click(*centre('quit'))
    assert mag.wait(3) == 0, 'the quit button did not end the magazine with status 0'


def test_escape_held_from_the_intro_does_not_end_the_reader(mag):
    time.sleep(0.5)
    mag.display.xdotool('keydown', 'Escape')
    time.sleep(1.5)
    assert mag.running(), 'holding Escape from the intro ended the reader'
    mag.display.xdotool('keyup', 'Escape')
    time.sleep(0.3)
    assert mag.running()
    mag.key('Escape')
    assert mag.wait(3) == 0, 'a new Escape press did not end the reader with status 0'


def test_escape_after_a_wheel_burst_ends_at_once(mag):
    mag.leave_intro()
    mag.display.xdotool('mousemove', 400, 350)
    mag.display.xdotool('click', '--repeat', '3000', '--delay', '0', '5')
    mag.display.xdotool('key', 'Escape')
    # Queued behind the burst, one message per frame, it would take close to a minute.
    assert mag.wait(3) == 0, 'Escape after a wheel burst did not end the magazine'


def test_escape_after_a_click_burst_ends_at_once(mag):
    mag.leave_intro()
    mag.display.xdotool('mousemove', 10, 300)  # beside the page, no control under it
    mag.display.xdotool('click', '--repeat', '3000', '--delay', '0', '1')
    mag.display.xdotool('key', 'Escape')
    # One button message a frame would leave the clicks' 6000 messages in front of it for 100 s.
    assert mag.wait(3) == 0, 'Escape after a click burst did not end the magazine'


def test_a_key_tapped_within_one_frame_counts(mag):
    mag.leave_intro()
    # Sent back to back, the press and the release reach one present together.
    mag.display.xdotool('keydown', '--delay', '0', 'Escape', 'keyup', '--delay', '0', 'Escape')
    assert mag.wait(3) == 0, 'a tap of Escape did not end the magazine'


def test_no_audio_device_runs_silently(binary, display):
    mag = Magazine(binary, display, audio='alsa')
    try:
        mag.leave_intro()
        assert mag.running()
        shot = mag.display.shot()
        assert shot.pixel(5, 5) == read_background()(5, 5)
        mag.click(*centre('quit'))
        assert mag.wait(3) == 0
        assert mag.process.stdout.read() == b'', 'the magazine printed something'
    finally:
        mag.close()


def test_the_close_command_does_nothing(binary, _display):
    display = Display(window_manager=True)
    try:
        mag = Magazine(binary, display)
        try:
            time.sleep(0.5)
            subprocess.run(['wmctrl', '-c', 'THE QUORVANE'], env=display.env(), check=False)
            display.xdotool('key', 'alt+F4')
            time.sleep(1.0)
            assert mag.running(), 'the close command ended the intro'
            mag.key('Escape')
            time.sleep(1.0)
            subprocess.run(['wmctrl', '-c', 'THE QUORVANE'], env=display.env(), check=False)
            time.sleep(1.0)
            assert mag.running(), 'the close command ended the reader'
            # In the window mode, through the window manager's close message and its key.
            mag.key('alt+Return')
            time.sleep(1.0)
            state = subprocess.run(['xprop', '-id', mag.window, '_NET_WM_STATE'], env=display.env(),
                                   capture_output=True, text=True).stdout
            assert 'FULLSCREEN' not in state, 'Alt+Enter left the window full screen: ' + state
            subprocess.run(['wmctrl', '-c', 'THE QUORVANE'], env=display.env(), check=False)
            display.xdotool('windowactivate', '--sync', mag.window)
            display.xdotool('key', 'alt+F4')
            time.sleep(1.0)
            assert mag.running(), 'the close command ended the program in the window mode'
        finally:
            mag.close()
    finally:
        display.close()


def test_the_screen_saver_is_held_off_in_the_magazines_name(binary, display):
    # A session bus of its own, watched: SDL asks the screen saver to wait, naming the program and why.
    bus = subprocess.Popen(['dbus-daemon', '--session', '--nofork', '--print-address=1'], stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL)
    monitor = mag = None
    try:
        address = bus.stdout.readline().decode().strip()
        assert address, 'dbus-daemon gave no address'
        monitor = subprocess.Popen(['dbus-monitor', '--address', address,
                                    "interface='org.freedesktop.ScreenSaver'"],
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        time.sleep(0.5)
        mag = Magazine(binary, display, audio='dummy', extra={'DBUS_SESSION_BUS_ADDRESS': address})
        time.sleep(1.0)
        monitor.terminate()
        said = monitor.communicate(timeout=5)[0].decode()
        call = said[said.find('member=Inhibit'):].split('\n')[1:3] if 'member=Inhibit' in said else []
        assert [line.strip() for line in call] == ['string "The Quorvane 24"', 'string "Reading the magazine"'], \
            'the inhibit request says %r' % call
    finally:
        if mag:
            mag.close()
        for p in (monitor, bus):
            if p and p.poll() is None:
                p.kill()
                p.wait()


def test_no_display_exits_255_at_once_and_silently(binary, display):
    # No display named; one that does not exist, with Wayland's runtime folder missing; and a
    # Wayland display that is not there.
    cases = [{}, {'DISPLAY': display.name + '.5'},
             {'DISPLAY': display.name + '.5', 'WAYLAND_DISPLAY': 'wayland-97'},
             {'WAYLAND_DISPLAY': 'wayland-97'}]
    for extra in cases:
        env = dict(os.environ)
        for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'SDL_VIDEODRIVER', 'XDG_RUNTIME_DIR'):
            env.pop(name, None)
        env.update(extra)
        started = time.time()
        result = subprocess.run([binary], env=env, capture_output=True, timeout=20)
        assert result.returncode == 255, 'status %d with %s' % (result.returncode, extra)
        assert time.time() - started < 5, 'it took %.1f s to give up' % (time.time() - started)
        assert result.stdout == b'' and result.stderr == b'', 'with %s it printed %r' % (
            extra, result.stdout + result.stderr)


def x_server_killed_during_the_intro(binary, after):
    """Kills the X server `after` seconds into the intro; returns the status and the sound's last 10 ms."""
    display = Display()
    mag = None
    try:
        mag = Magazine(binary, display)
        time.sleep(after)
        assert mag.running(), 'the intro ended by itself'
        display.xvfb.kill()
        display.xvfb.wait()
        status = mag.wait(10)
        assert status is not None, 'still running 10 s after its display went away'
        return status, mag.audio_bytes()[-2 * 441:]
    finally:
        if mag:
            mag.close()
        display.close()


def test_the_display_going_away_ends_the_program_cleanly(binary, _display):
    # While SDL's x11 driver starts and the window opens (Xlib would end the process by exit(1) there).
    for after in (0.02, 0.04, 0.06):
        display = Display()
        try:
            process = subprocess.Popen([binary], env=display.env(SDL_AUDIODRIVER='dummy'), stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            time.sleep(after)
            display.xvfb.kill()
            display.xvfb.wait()
            status = process.wait(10)
            assert status == 255, 'status %d when the X server went away %.2f s after the start' % (status, after)
        finally:
            display.close()
    # While reSIDfp builds its tables (no sound yet), and twice with the SID tune playing.
    for after in (0.0, 0.8, 1.7):
        status, tail = x_server_killed_during_the_intro(binary, after)
        assert status == 255, 'status %d when the X server went away %.1f s into the intro' % (status, after)
        if tail:
            last = struct.unpack('<%dh' % (len(tail) // 2), tail)
            assert last[-1] == 0, 'the sound was cut, not faded out, %.1f s into the intro' % after


def test_the_wayland_display_going_away_ends_the_program_cleanly(binary, display):
    # A nested weston on the X server is the compositor; the magazine sees only WAYLAND_DISPLAY.
    runtime = tempfile.mkdtemp(prefix='quorvane-xdg-')
    os.chmod(runtime, 0o700)
    weston = subprocess.Popen(['weston', '--backend=x11-backend.so', '--socket=wayland-quorvane',
                               '--width=800', '--height=600'], env=display.env(XDG_RUNTIME_DIR=runtime),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mag = None
    try:
        deadline = time.time() + 10
        while not os.path.exists(os.path.join(runtime, 'wayland-quorvane')) and time.time() < deadline:
            time.sleep(0.1)
        env = dict(os.environ)
        for name in ('DISPLAY', 'SDL_VIDEODRIVER'):
            env.pop(name, None)
        audio = os.path.join(runtime, 'audio.raw')
        env.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY='wayland-quorvane', SDL_AUDIODRIVER='disk',
                   SDL_DISKAUDIOFILE=audio)
        mag = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Until the intro's tune is being written (its window is open by then): a busy machine may take
        # far longer over the start than an idle one, and the fade is only seen with sound playing.
        deadline = time.time() + 30
        while not (os.path.exists(audio) and os.path.getsize(audio) > 44100) and time.time() < deadline:
            assert mag.poll() is None, 'the magazine ended on weston with status %d' % mag.returncode
            time.sleep(0.1)
        assert os.path.exists(audio), 'no sound within 30 s on weston'
        time.sleep(0.5)
        assert mag.poll() is None, 'the magazine ended on weston with status %d' % mag.returncode
        weston.kill()
        weston.wait()
        status = mag.wait(10)
        assert status == 255, 'status %d when the Wayland display went away' % status
        with open(audio, 'rb') as f:
            tail = f.read()[-2:]
        assert tail in (b'', b'\x00\x00'), 'the sound was cut, not faded out'
    except subprocess.TimeoutExpired:
        raise AssertionError('still running 10 s after its Wayland display went away')
    finally:
        if mag and mag.poll() is None:
            mag.kill()
            mag.wait()
        if weston.poll() is None:
            weston.kill()
            weston.wait()
        shutil.rmtree(runtime, ignore_errors=True)


# Tests that need a magazine of their own start it themselves.
STANDALONE = {test_no_audio_device_runs_silently, test_the_close_command_does_nothing,
              test_the_screen_saver_is_held_off_in_the_magazines_name,
              test_no_display_exits_255_at_once_and_silently,
              test_the_display_going_away_ends_the_program_cleanly,
              test_the_wayland_display_going_away_ends_the_program_cleanly}


def main():
    binary = sys.argv[1]
    chosen = sys.argv[2:]
    tests = [(name, f) for name, f in sorted(globals().items()) if name.startswith('test_')]
    tests.sort(key=lambda t: t[1].__code__.co_firstlineno)
    if chosen:
        tests = [t for t in tests if any(c in t[0] for c in chosen)]
    passed = failed = 0
    for name, test in tests:
        display = Display()
        mag = None
        try:
            if test in STANDALONE:
                test(binary, display)
            else:
                mag = Magazine(binary, display)
                test(mag)
            passed += 1
            print('ok      %s' % name, flush=True)
        except Exception as e:  # a failed check or a tool that broke: both fail the test
            failed += 1
            print('FAILED  %s: %s' % (name, e), flush=True)
        finally:
            if mag:
                mag.close()
            display.close()
    print('%d passed, %d failed' % (passed, failed))
    return 1 if failed else 0


if __name__ == '__main__':
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    sys.exit(main())
