#!/usr/bin/python3
"""The calculator as a screen reader meets it, in a real session.

Starts a private X server (Xvfb), a D-Bus session with the AT-SPI bus, and
the program with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1; then, through pyatspi,
finds every key and radio button of the main window by its accessible name,
types 12+3= and reads the display's value. Exits 77 (skipped) when Xvfb,
at-spi2-core, dbus or python3-pyatspi is missing; every wait is bounded.

    screen_reader_test.py <qingwu-calculator>
"""
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

# Every control of the main window, by the name a screen reader reads.
BUTTONS = (
    [str(digit) for digit in range(10)] + list("ABCDEF") + [
        "小数点", "正负号", "加", "减", "乘", "除", "整除", "求余", "乘方", "等于",
        "退格", "清除输入", "全部清除", "正弦", "余弦", "正切", "余切", "绝对值", "取整",
        "平方", "立方", "角度弧度转换", "算式解析", "曲线拟合", "联立方程", "概要统计",
        "微积分", "复数运算", "矩阵运算", "傅立叶变换", "数据配置", "帮助", "最小化", "关闭",
    ])
RADIO_BUTTONS = ["十六进制", "十进制", "八进制", "二进制"]


def skip(reason):
    print(f"SKIPPED: {reason} (scripts/install-deps.sh installs it for make test)")
    sys.exit(SKIPPED)


def poll(condition, seconds, deliver_events=False):
    """The condition's first true value within the time, else None; with
    deliver_events, the AT-SPI events that have arrived reach their listeners
    before each try."""
    from gi.repository import GLib
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while deliver_events and GLib.MainContext.default().iteration(False):
            pass
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    return None


def wait_for(what, condition, seconds, deliver_events=False, explain=None):
    value = poll(condition, seconds, deliver_events)
    if not value:
        sys.exit(f"FAILED: {what} within {seconds} s" + (f" (seen: {explain()})" if explain else ""))
    return value


def start_x_server(processes, log):
    """An X server on a free display of its own, far from the usual :0 and :99."""
    for _ in range(10):
        number = random.randrange(200, 900)
        if os.path.exists(f"/tmp/.X{number}-lock"):
            continue
        read_end, write_end = os.pipe()
        # -noreset: the server would reset when its last client leaves and
        # write to the closed pipe again, which ends it.
        server = subprocess.Popen(["Xvfb", f":{number}", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                                   "-nolisten", "tcp", "-noreset"], pass_fds=[write_end], stderr=log)
        os.close(write_end)
        with os.fdopen(read_end) as ready:
            started = ready.readline().strip()
        if started:
            processes.append(server)
            return ":" + started
        server.wait()
    sys.exit("FAILED: Xvfb did not start")


def accessibility_bus_is_up():
    ask = ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"]
    answer = subprocess.run(ask, capture_output=True, text=True, timeout=10)
    return answer.returncode == 0 and "unix:" in answer.stdout


def tree(accessible):
    yield accessible
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield from tree(child)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    program = os.path.abspath(sys.argv[1])
    for tool in ("Xvfb", "dbus-run-session", "dbus-send"):
        if not shutil.which(tool):
            skip(f"{tool} is not installed")
    if not os.access(BUS_LAUNCHER, os.X_OK):
        skip("at-spi2-core is not installed")
    try:
        import pyatspi  # noqa: F401 (only whether it is there)
    except ImportError:
        skip("python3-pyatspi is not installed")

    # A session bus of our own: run again inside dbus-run-session.
    if os.environ.get("QINGWU_SCREEN_READER_SESSION") != "1":
        environment = dict(os.environ, QINGWU_SCREEN_READER_SESSION="1")
        session = subprocess.Popen(["dbus-run-session", "--", sys.executable, *sys.argv], env=environment,
                                   start_new_session=True)
        try:
            sys.exit(session.wait(timeout=170))
        except subprocess.TimeoutExpired:
            os.killpg(session.pid, signal.SIGKILL)  # the session and all it started
            sys.exit("FAILED: the check did not end within 170 s")

    # A last bound on everything below; the processes started are ended on the way out.
    def out_of_time(*_):
        sys.exit("FAILED: the check did not end within 160 s")
    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(160)
    processes = []
    scratch = tempfile.mkdtemp(prefix="screen_reader_test.")
    try:
        x_log = open(os.path.join(scratch, "xvfb.log"), "w")
        os.environ["DISPLAY"] = start_x_server(processes, x_log)
        processes.append(subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], stderr=subprocess.DEVNULL))
        # The program looks for the accessibility bus once, at start: it must be up by then.
        wait_for("the accessibility bus", accessibility_bus_is_up, 20)

        # A copy in a folder of its own keeps its settings file there.
        copy = os.path.join(scratch, "qingwu-calculator")
        shutil.copy(program, copy)
        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                           HOME=scratch, XDG_CONFIG_HOME=os.path.join(scratch, "config"))
        with open(os.path.join(scratch, "program.log"), "w") as log:
            running = subprocess.Popen([copy], env=environment, stdout=log, stderr=log)
            processes.append(running)

        import pyatspi
        desktop = pyatspi.Registry.getDesktop(0)

        def calculator():
            if running.poll() is not None:
                with open(os.path.join(scratch, "program.log")) as log, open(x_log.name) as x:
                    sys.exit(f"FAILED: the program ended: {log.read()}\nXvfb: {x.read()}")
            # The cached list of applications is renewed only by events, which
            # this loop does not deliver: ask the registry afresh each time.
            desktop.clearCache()
            for index in range(desktop.childCount):
                application = desktop.getChildAtIndex(index)
                if application is not None and application.name == "qingwu-calculator":
                    application.clearCache()
                    for window in (application.getChildAtIndex(i) for i in range(application.childCount)):
                        if window is not None and window.name == "青梧科学计算器":
                            return window
            return None

        def seen():
            desktop.clearCache()
            return [desktop.getChildAtIndex(i).name for i in range(desktop.childCount)]
        window = wait_for("the main window 青梧科学计算器 on the accessibility bus", calculator, 60,
                          explain=seen)
        controls = wait_for("the window's controls", lambda: list(tree(window)), 10)
        named = {}
        for control in controls:
            named.setdefault(control.getRole(), set()).add(control.name)
        missing = [name for name in BUTTONS if name not in named.get(pyatspi.ROLE_PUSH_BUTTON, set())]
        missing += [name for name in RADIO_BUTTONS if name not in named.get(pyatspi.ROLE_RADIO_BUTTON, set())]
        if missing:
            sys.exit(f"FAILED: no button named {missing}; the buttons: {sorted(named.get(pyatspi.ROLE_PUSH_BUTTON, []))}")
        displays = [control for control in controls if control.name == "显示"]
        if len(displays) != 1:
            sys.exit(f"FAILED: {len(displays)} controls named 显示")
        display = displays[0]
        wait_for("the display on the screen", lambda: display.getState().contains(pyatspi.STATE_SHOWING), 10)

        # What the display tells a screen reader while the keys are typed.
        heard = []
        def hear(event):
            if event.source == display:
                heard.append(event.type)
        pyatspi.Registry.registerEventListener(hear, "object:text-changed", "object:text-caret-moved")

        # No window manager gives the window the keyboard: the keys go to the
        # window under the pointer. On a loaded machine the keys can arrive
        # before the window has the pointer and be lost, so a try that does
        # not end in 15 is made again, from Esc (which clears everything).
        text = display.queryText()
        for tries in range(1, 4):
            area = display.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            pyatspi.Registry.generateMouseEvent(area.x + area.width // 2, area.y + area.height // 2,
                                                pyatspi.MOUSE_ABS)
            display.queryComponent().grabFocus()
            time.sleep(0.5)
            # Esc, 1, 2, + (of the keypad, which needs no shift), 3, =
            for keysym in (0xFF1B, 0x31, 0x32, 0xFFAB, 0x33, 0x3D):
                pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
            if poll(lambda: text.getText(0, -1) == "15", 15):
                break
        else:
            sys.exit(f"FAILED: the display reading 15 after typing 12+3=, three tries of 15 s "
                     f"(seen: it reads {text.getText(0, -1)!r})")
        wait_for("the display announcing its new text and caret",
                 lambda: any(kind.startswith("object:text-changed") for kind in heard)
                 and any(kind.startswith("object:text-caret-moved") for kind in heard), 10, deliver_events=True)
        print(f"found {len(BUTTONS)} buttons and {len(RADIO_BUTTONS)} radio buttons by name; the display reads "
              f"{text.getText(0, -1)!r} after 12+3= (try {tries}), announcing {len(heard)} text and caret changes")
    finally:
        for process in reversed(processes):
            process.terminate()
        for process in reversed(processes):
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
