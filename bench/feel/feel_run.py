"""One start of a program with busy_shim.so preloaded, timed from its launch."""

import os
import signal
import subprocess
import time

from feel_log import Log

# How long an input may take to show on the screen before it counts as showing nothing, in s.
SPAN_LIMIT = 1.0
WINDOW_TIMEOUT = 60


class Fault(Exception):
    """The game did not do what the run asked of it."""



def wait_for(condition, timeout, what):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Fault(what)
        time.sleep(0.02)


def links_sanitizer(program):
    """Whether `program` is of a sanitizer build, which links the AddressSanitizer runtime."""
    result = subprocess.run(["ldd", program], capture_output=True, text=True)
    return "libasan" in result.stdout


class Run:
    """One start of a program with the library preloaded, its log in `folder`."""

    def __init__(self, build, program, args, folder, display, audio):
        self.log = Log(os.path.join(folder, "feel.log"))
        if os.path.exists(self.log.path):
            os.unlink(self.log.path)
        env = dict(os.environ)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        home = os.path.join(folder, "home")
        runtime = os.path.join(folder, "runtime")
        os.makedirs(home, exist_ok=True)
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_RUNTIME_DIR=runtime, QUILLORY_FEEL_LOG=self.log.path,
                   # The menus are reached by their English access keys.
                   LANGUAGE="", LC_ALL="C.UTF-8",
                   LD_PRELOAD=os.path.join(build, "feel", "libbusy_shim.so"))
        if audio:
            env["SDL_AUDIODRIVER"] = audio
        if links_sanitizer(program):
            # The library goes first so that its waits are the event loop's own calls and not the
            # sanitizer's wrappers; the runtime then only has to accept not being first.
            env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0:detect_leaks=0"
        self.output = open(os.path.join(folder, "output.log"), "ab")
        self.process = subprocess.Popen([os.path.join(build, "feel", "quillory_feel_launch"), program, *args],
                                        cwd=folder, env=env, stdout=self.output, stderr=subprocess.STDOUT)

    def alive(self):
        if self.process.poll() is not None:
            raise Fault("the program ended by itself with status %d" % self.process.returncode)
        return True

    def window_shown(self, desktop, title):
        """Waits for the window and its first frame; returns (ms to the libraries loaded, ms to
        mapped, ms to first frame, shared objects open when mapped, window)."""
        def shown():
            self.alive()
            # The log first: asking the X server through xdotool starts a process, which would
            # compete for the processors with the start being timed.
            log = self.log.read()
            if not (log.maps and log.exec_time is not None and log.loaded_time is not None):
                return False
            windows = desktop.windows(title)
            return windows and windows[0]

        window = wait_for(shown, WINDOW_TIMEOUT, "the window '%s' did not show" % title)
        mapped, objects = self.log.maps[0]
        frame = wait_for(lambda: self.log.read().first_paint(mapped), 10, "the window got no first frame")
        start = self.log.exec_time
        return ((self.log.loaded_time - start) / 1e6, (mapped - start) / 1e6, (frame.end - start) / 1e6, objects,
                window)

    def span(self, mark, kind, settle=None):
        """The busy stretches from an input's arrival up to and with the next frame, or for
        `settle` seconds where the input opens or closes a window, whose frames may be several.

        The thread that reads the input may note its arrival a little after the main thread
        woke for it, so the stretch under way at the arrival counts too, unless it began before
        the input was sent (`mark`)."""
        arrival = wait_for(lambda: self.log.read().first_input(kind, mark), 10, "the input did not arrive")
        limit = arrival + int((settle or SPAN_LIMIT) * 1e9)

        def related(stretch):
            return stretch.start >= mark and stretch.end >= arrival and stretch.start <= limit

        if settle:
            wait_for(lambda: any(s.start > limit for s in self.log.read().stretches), 10 + settle,
                     "the program stopped answering")
            chosen = list(filter(related, self.log.stretches))
        else:
            deadline = time.monotonic() + SPAN_LIMIT
            while (not any(related(s) and s.images > 0 for s in self.log.read().stretches)
                   and time.monotonic() < deadline):
                time.sleep(0.02)
            chosen = []
            for stretch in filter(related, self.log.stretches):
                chosen.append(stretch)
                if stretch.images > 0:
                    break
        if not chosen:
            raise Fault("no busy stretch followed the input")
        return chosen

    def stretches_between(self, begin, end):
        return [s for s in self.log.read().stretches if s.start >= begin and s.end <= end]

    def wakeups(self, seconds):
        """Context switches of all the program's threads in `seconds`, per second."""
        before = _context_switches(self.process.pid)
        time.sleep(seconds)
        return (_context_switches(self.process.pid) - before) / seconds

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.output.close()


def _context_switches(pid):
    total = 0
    task_folder = "/proc/%d/task" % pid
    for task in os.listdir(task_folder):
        try:
            with open(os.path.join(task_folder, task, "status")) as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass
    return total


def sound_server_ticks():
    """CPU clock ticks used so far by a running sound server, or None when none runs."""
    total = None
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)
            name = open("/proc/%s/comm" % pid).read().strip()
        except OSError:
            continue
        if name in ("pulseaudio", "pipewire", "pipewire-pulse"):
            values = fields[1].split()
            total = (total or 0) + int(values[11]) + int(values[12])
    return total


# The game, played ---------------------------------------------------------------------------
