#!/usr/bin/env python3
"""The real program with its Qt front end on Xvfb, against the simulated sensor line, side by side
with a bare poller (tests/bench/bare_poller) and a Qt Widgets hello-world in the same run.

Reports, as ratios to the references where there is one: the poll period (replies at once and
replies delayed by their time on the wire), CPU and wakeups while polling, threads, resident
memory, the cost of a silent number in the automatic search (progress bar painted) and the time
from exec to the main window mapped. Figures only: nothing here fails on a slow machine.

    tests/bench/gui_bench.py [--build build] [--seconds 10] [--starts 5] [--screenshots DIR]

With --screenshots, pictures of the main window before the search (method.png), of the setup
question (question.png) and of the monitoring screen (monitoring.png) go to DIR.

Needs Xvfb, openbox and xdotool (scripts/deps.sh installs them).
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HZ = os.sysconf("SC_CLK_TCK")
PAGE = os.sysconf("SC_PAGE_SIZE")
MAIN_TITLE = "Config Orvale"
QUESTION_TITLE = "Setup Wizard"
# Places of the controls the run clicks, in the client area of their windows.
NEXT_BUTTON = (507, 357)  # "Next" under the search methods, automatic search picked
NO_BUTTON = (237, 100)  # "No" of the setup question
SEARCH_TIMEOUT_MS = 300  # the search's time-out at 1200 baud
WIRE_DELAY_MS = 17  # 8 bytes out and 8 back at 9600 baud, 10 bits a byte


class Simulator:
    """orvale-sim on a pseudo-terminal; every frame it logs is stamped on arrival."""

    def __init__(self, program, sensors, delay_ms=0):
        args = [program, "--log"]
        for s in sensors:
            args += ["--sensor", s]
            if delay_ms:
                args += ["--fault", "%s,delay=%d" % (s.split(",")[0], delay_ms)]
        self.proc = subprocess.Popen(args, stdout=subprocess.PIPE, text=True, bufsize=1)
        self.path = self.proc.stdout.readline().strip()
        self.frames = []  # (time, line)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.proc.stdout:
            self.frames.append((time.monotonic(), line.strip()))

    def requests(self, prefix, since=0.0, until=float("inf")):
        return [t for t, line in list(self.frames) if line.startswith(prefix) and since <= t <= until]

    def stop(self):
        self.proc.send_signal(signal.SIGTERM)
        self.proc.wait(5)


class Usage:
    """CPU time and context switches of a process (all its threads) between two samples."""

    @staticmethod
    def sample(pid):
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        cpu = (int(fields[11]) + int(fields[12])) / HZ
        switches = 0
        for tid in os.listdir("/proc/%d/task" % pid):
            try:
                with open("/proc/%d/task/%s/status" % (pid, tid)) as f:
                    for line in f:
                        if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                            switches += int(line.split()[1])
            except OSError:
                pass
        return time.monotonic(), cpu, switches

    @staticmethod
    def between(a, b):
        seconds = b[0] - a[0]
        return {"cpu_pct": 100.0 * (b[1] - a[1]) / seconds, "wakeups_per_s": (b[2] - a[2]) / seconds}


def status_field(pid, name):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(name + ":"):
                return int(line.split()[1])
    return 0


def periods_ms(stamps):
    return [1000.0 * (b - a) for a, b in zip(stamps, stamps[1:])]


def median(values):
    return statistics.median(values) if values else float("nan")


class Desktop:
    """Xvfb with openbox on a display of its own."""

    def __init__(self):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            self.display = ":" + f.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)

    def window(self, title, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                                   env=self.env, capture_output=True, text=True).stdout.split()
            if found:
                return found[0]
            time.sleep(0.1)
        raise RuntimeError("no window named %r" % title)

    def click(self, window, place):
        subprocess.run(["xdotool", "mousemove", "--window", window, str(place[0]), str(place[1]),
                        "click", "1"], env=self.env, check=True)

    def grab(self, window, folder, name):
        if folder:
            subprocess.run(["import", "-window", window, os.path.join(folder, name)], env=self.env, check=True)

    def stop(self):
        for p in (self.wm, self.xvfb):
            p.terminate()
            p.wait(5)


class RunFolder:
    """A copy of the program's run folder with a language already chosen and its own runtime dir."""

    def __init__(self, build, env):
        self.dir = tempfile.mkdtemp(prefix="orvale-bench-")
        shutil.copytree(os.path.join(build, "run"), os.path.join(self.dir, "run"))
        with open(os.path.join(self.dir, "run", "Settings.ini"), "w") as f:
            f.write("[General]\nLanguage=0\n")
        runtime = os.path.join(self.dir, "xdg")
        os.mkdir(runtime, 0o700)
        self.env = dict(env, XDG_RUNTIME_DIR=runtime)
        self.cwd = os.path.join(self.dir, "run")
        self.program = os.path.join(self.cwd, "orvale-config")

    def remove(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def polling_run(args, desktop, delay_ms, search=None):
    """The program polled into the monitoring screen beside the bare poller, both on simulators."""
    sim = os.path.join(args.build, "sim", "orvale-sim")
    program_line = Simulator(sim, ["3,model=25,mw=40"], delay_ms)
    bare_line = Simulator(sim, ["3,model=25,mw=40,baud=9600"], delay_ms)
    folder = RunFolder(args.build, desktop.env)
    folder.env["ORVALE_SERIAL_MAP"] = "COM3=" + program_line.path
    program = subprocess.Popen([folder.program], cwd=folder.cwd, env=folder.env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    bare = None
    try:
        main = desktop.window(MAIN_TITLE)
        time.sleep(1.0)
        if search is not None:
            desktop.grab(main, args.screenshots, "method.png")
        search_began = time.monotonic()
        desktop.click(main, NEXT_BUTTON)
        question = desktop.window(QUESTION_TITLE, timeout=60)
        search_ended = time.monotonic()
        time.sleep(0.5)
        if search is not None:
            desktop.grab(question, args.screenshots, "question.png")
        desktop.click(question, NO_BUTTON)
        bare = subprocess.Popen([os.path.join(args.build, "tests", "bench", "bare_poller"), bare_line.path, "3"])
        time.sleep(3.0)  # the monitoring screen set up, both loops steady
        if search is not None:
            desktop.grab(main, args.screenshots, "monitoring.png")
        began = time.monotonic()
        p0, b0 = Usage.sample(program.pid), Usage.sample(bare.pid)
        time.sleep(args.seconds)
        p1, b1 = Usage.sample(program.pid), Usage.sample(bare.pid)
        ended = time.monotonic()
        result = {
            "program": Usage.between(p0, p1),
            "bare": Usage.between(b0, b1),
            "threads": status_field(program.pid, "Threads"),
            "rss_mb": status_field(program.pid, "VmRSS") / 1024.0,
            "program_period_ms": median(periods_ms(program_line.requests("request 9600 8N1 03 02 23", began, ended))),
            "bare_period_ms": median(periods_ms(bare_line.requests("request 9600 8N1 03 02 23", began, ended))),
        }
        if search is not None:
            # Identifies at 1200 baud to the numbers nobody answers: from one to the next.
            stamps = program_line.requests("request 1200", search_began, search_ended)
            search["silent_ms"] = median(periods_ms(stamps)[4:-4])
            search["numbers"] = len(stamps)
        return result
    finally:
        for p in (program, bare):
            if p is not None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
        program_line.stop()
        bare_line.stop()
        folder.remove()


def start_up(args, desktop):
    """Exec to the first window mapped and to its first pixels drawn, the program and the
    hello-world taking turns; the drawn figures are None without the X DAMAGE extension."""
    timer = os.path.join(args.build, "tests", "bench", "map_timer")
    hello = os.path.join(args.build, "tests", "bench", "qt_hello")
    sim = Simulator(os.path.join(args.build, "sim", "orvale-sim"), ["3,model=25"])
    folder = RunFolder(args.build, desktop.env)
    folder.env["ORVALE_SERIAL_MAP"] = "COM3=" + sim.path
    figures = {folder.program: ([], []), hello: ([], [])}
    try:
        for _ in range(args.starts):
            for command, (mapped, drawn) in figures.items():
                done = subprocess.run([timer, "20000", command], cwd=folder.cwd, env=folder.env,
                                      capture_output=True, text=True)
                if done.returncode == 0:
                    times = [float(t) for t in done.stdout.split()]
                    mapped.append(times[0])
                    drawn.extend(times[1:])
                time.sleep(0.3)
    finally:
        sim.stop()
        folder.remove()
    (program_mapped, program_drawn), (hello_mapped, hello_drawn) = figures.values()
    return {
        "mapped": (median(program_mapped), median(hello_mapped)),
        "drawn": (median(program_drawn), median(hello_drawn)) if program_drawn and hello_drawn else None,
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--starts", type=int, default=5)
    parser.add_argument("--screenshots", default="")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    desktop = Desktop()
    try:
        search = {}
        at_once = polling_run(args, desktop, 0, search)
        wired = polling_run(args, desktop, WIRE_DELAY_MS)
        start = start_up(args, desktop)
    finally:
        desktop.stop()

    def line(name, value, reference=None, unit=""):
        text = "%-44s %9.2f %s" % (name, value, unit)
        if reference:
            text += "   (reference %.2f, ratio %.3f)" % (reference, value / reference)
        print(text)

    print("gui_bench on %s, %d s of polling per run" % (desktop.display, args.seconds))
    line("poll period, immediate replies", at_once["program_period_ms"], at_once["bare_period_ms"], "ms")
    line("poll period, wire-time replies", wired["program_period_ms"], wired["bare_period_ms"], "ms")
    for name, run in (("immediate", at_once), ("wire-time", wired)):
        line("CPU while polling (%s)" % name, run["program"]["cpu_pct"], None, "% of a core")
        line("  bare poller", run["bare"]["cpu_pct"], None, "% of a core")
        line("wakeups while polling (%s)" % name, run["program"]["wakeups_per_s"],
             run["bare"]["wakeups_per_s"], "/s")
    line("threads while polling", at_once["threads"])
    line("resident memory while polling", at_once["rss_mb"], None, "MB")
    line("silent number in the search", search["silent_ms"], None, "ms")
    line("  over the time-out (%d ms)" % SEARCH_TIMEOUT_MS, search["silent_ms"] - SEARCH_TIMEOUT_MS, None, "ms")
    line("exec to main window mapped", *start["mapped"], "ms")
    if start["drawn"]:
        line("exec to main window's first pixels drawn", *start["drawn"], "ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
