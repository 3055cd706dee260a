#!/usr/bin/python3
"""The window manager's part in the editor's end-to-end GUI test, on a bare X server.

  intern DISPLAY                       creates the atoms WM_PROTOCOLS and WM_DELETE_WINDOW
  close DISPLAY WINDOW                 sends WM_DELETE_WINDOW, as a window manager's close button does
  findcolour DISPLAY WINDOW X Y W H RRGGBB
                                       exit 0 when a pixel of the area has the colour
  firstchange DISPLAY WINDOW Y X0 X1   the first x on row Y (from X0 to X1) whose colour differs
                                       from the one at X0; exit 1 when none

The toolkit asks for WM_PROTOCOLS and WM_DELETE_WINDOW only if they exist, and a
bare server has neither until some client creates them: the test runs "intern"
before the editor starts (and the server runs with -noreset, so they stay).
"""

import sys

from Xlib import X, display, protocol


def window_of(d, text):
    return d.create_resource_object("window", int(text, 0))


def pixels(d, window, x, y, w, h):
    """Rows of (r, g, b) of the area; 24/32-bit true colour only."""
    image = window.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF)
    data = image.data
    stride = len(data) // h
    rows = []
    for row in range(h):
        line = []
        for col in range(w):
            b, g, r = data[row * stride + col * 4: row * stride + col * 4 + 3]
            line.append((r, g, b))
        rows.append(line)
    return rows


def main(args):
    command, d = args[0], display.Display(args[1])

    if command == "intern":
        for name in ("WM_PROTOCOLS", "WM_DELETE_WINDOW"):
            d.intern_atom(name, False)
        d.sync()
        return 0

    window = window_of(d, args[2])

    if command == "close":
        protocols = d.intern_atom("WM_PROTOCOLS", True)
        delete = d.intern_atom("WM_DELETE_WINDOW", True)
        offered = window.get_wm_protocols() if protocols != X.NONE else []
        if delete == X.NONE or delete not in offered:
            print("the window does not take WM_DELETE_WINDOW", file=sys.stderr)
            return 2
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        d.sync()
        return 0

    if command == "findcolour":
        x, y, w, h = (int(v) for v in args[3:7])
        wanted = tuple(bytes.fromhex(args[7]))
        return 0 if any(p == wanted for row in pixels(d, window, x, y, w, h) for p in row) else 1

    if command == "firstchange":
        y, x0, x1 = (int(v) for v in args[3:6])
        row = pixels(d, window, x0, y, x1 - x0, 1)[0]
        for i, p in enumerate(row):
            if max(abs(a - b) for a, b in zip(p, row[0])) > 24:
                print(x0 + i)
                return 0
        return 1

    print("unknown command " + command, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
