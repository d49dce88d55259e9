#!/usr/bin/env python3
"""A plain TCP relay to the database server, standing for the server as one
client sees it: killing this process is the server going down for that client
(its sessions end, new ones are refused) and starting it again on the same
port is the server coming back.

Usage: retransmissor.py <listen port, 0 for any> <server host> <server port>
Prints "PORT <n>" once it listens.
"""
import socket
import sys
import threading


def bombeia(origem, destino):
    try:
        while True:
            dados = origem.recv(65536)
            if not dados:
                break
            destino.sendall(dados)
    except OSError:
        pass
    for s in (origem, destino):
        try:
            s.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def main():
    porta, host, porta_servidor = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])
    escuta = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    escuta.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    escuta.bind(("127.0.0.1", porta))
    escuta.listen(16)
    print("PORT %d" % escuta.getsockname()[1], flush=True)
    while True:
        cliente, _ = escuta.accept()
        try:
            servidor = socket.create_connection((host, porta_servidor))
        except OSError:
            cliente.close()
            continue
        for a, b in ((cliente, servidor), (servidor, cliente)):
            threading.Thread(target=bombeia, args=(a, b), daemon=True).start()


if __name__ == "__main__":
    main()
