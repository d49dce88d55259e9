#!/usr/bin/env python3
"""File repository stand-in for the viewer tests.

Serves the files of the folder given as the only argument over HTTP on
127.0.0.1, on a free port, and prints "PORT <n>" once ready. Paths are
percent-decoded the usual way; a missing file answers 404.
"""
import functools
import sys
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer


class Handler(SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    folder = sys.argv[1]
    server = ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
