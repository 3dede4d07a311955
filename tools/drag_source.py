#!/usr/bin/python3
"""A GTK window that drags the files named on its command line, as a file
manager does (text/uri-list, copy or move offered). Used to check by hand,
on a real X display, that files dragged from another toolkit reach Brisolt.

    tools/drag_source.py X Y FILE...   # the window's top-left corner, then the files
"""
import sys

# The paths leave sys.argv before GTK reads it: GTK takes its arguments as
# UTF-8 and would refuse a file name that is not.
x, y, paths = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3:]
del sys.argv[1:]

import gi  # noqa: E402

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gio, Gtk  # noqa: E402

uris = [Gio.File.new_for_path(path).get_uri() for path in paths]

window = Gtk.Window(title="drag-source")
source = Gtk.EventBox()
source.add(Gtk.Label(label="Glisser %d fichier(s)" % len(uris)))
source.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [],
                       Gdk.DragAction.COPY | Gdk.DragAction.MOVE)
source.drag_source_add_uri_targets()
source.drag_source_add_text_targets()


def hand_over(_widget, _context, data, _info, _time):
    if data.get_target().name() == "text/uri-list":
        data.set_uris(uris)
    else:
        data.set_text("\n".join(paths), -1)


source.connect("drag-data-get", hand_over)
source.connect("drag-end", lambda *_: print("drag-end", flush=True))
window.add(source)
window.set_default_size(200, 80)
window.move(x, y)
window.connect("destroy", Gtk.main_quit)
window.show_all()
Gtk.main()
