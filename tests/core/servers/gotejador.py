#!/usr/bin/env python3
"""A server of any line protocol (FTP, SMTP, HTTP) that never finishes an
answer, for the waits of the network tests. Listens on 127.0.0.1 on a free
port and prints "PORT <n>" once ready. Each connection is held open and:
  mudo    gets nothing at all (a server that never answers)
  gota    gets one byte every 0.2 s, above any speed floor: of a greeting
          line that never ends (FTP, SMTP: the client waits for the server),
          or of an answer's body after a 200 status (HTTP: the client speaks
          first)
Every connection is closed by the server after 30 s, so a client that does
not stop by itself still sees an end.
"""
import socket
import sys
import threading
import time

LIMITE_S = 30


def pedido_http(conexao):
    conexao.settimeout(0.3)
    try:
        return conexao.recv(4096)[:4] in (b"GET ", b"POST", b"HEAD")
    except socket.timeout:
        return False
    finally:
        conexao.settimeout(None)


def atende(conexao, modo):
    inicio = time.monotonic()
    try:
        if modo == "gota":
            if pedido_http(conexao):
                conexao.sendall(b"HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n\r\n")
                gota = b"x"
            else:
                conexao.sendall(b"2")
                gota = b"0"
        while time.monotonic() - inicio < LIMITE_S:
            if modo == "gota":
                conexao.sendall(gota)
            time.sleep(0.2)
    except OSError:
        pass
    finally:
        conexao.close()


def main():
    modo = sys.argv[1] if len(sys.argv) > 1 else "mudo"
    servidor = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    servidor.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    servidor.bind(("127.0.0.1", 0))
    servidor.listen(16)
    print("PORT %d" % servidor.getsockname()[1], flush=True)
    while True:
        conexao, _ = servidor.accept()
        threading.Thread(target=atende, args=(conexao, modo), daemon=True).start()


if __name__ == "__main__":
    main()
