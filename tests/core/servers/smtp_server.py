#!/usr/bin/env python3
"""SMTP server for the network tests.

Usage: smtp_server.py MODE OUTFILE CERT KEY [LOGIN]
  MODE starttls  STARTTLS required, AUTH (talvane/segredo) required after it
       smtps     TLS from the first byte, AUTH required
       plain     no TLS offered, no AUTH
Listens on 127.0.0.1 on a free port and prints "PORT <n>" once ready. Each
accepted message is appended to OUTFILE as one JSON line with the envelope and
the parsed message (decoded headers and parts). Recipients containing
"recusado" are refused with 550. LOGIN (default talvane) is the accepted
user name; the password is always segredo.
"""
import asyncio
import email
import email.policy
import json
import socket
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Handler:
    def __init__(self, outfile):
        self.outfile = outfile

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if "recusado" in address:
            return "550 destinatario recusado"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        msg = email.message_from_bytes(envelope.content, policy=email.policy.default)
        parts = []
        for part in msg.walk():
            if part.is_multipart():
                parts.append({"type": part.get_content_type()})
                continue
            payload = part.get_payload(decode=True) or b""
            entry = {"type": part.get_content_type(), "filename": part.get_filename(), "size": len(payload)}
            if part.get_content_maintype() == "text":
                entry["text"] = payload.decode(part.get_content_charset() or "utf-8", "replace")
            parts.append(entry)
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "tls": server.transport.get_extra_info("ssl_object") is not None,
            "login": session.auth_data.login.decode() if isinstance(session.auth_data, LoginPassword) else None,
            "subject": str(msg["Subject"]),
            "from": str(msg["From"]),
            "to": str(msg["To"]) if msg["To"] else None,
            "cc": str(msg["Cc"]) if msg["Cc"] else None,
            "bcc": str(msg["Bcc"]) if msg["Bcc"] else None,
            "date": str(msg["Date"]) if msg["Date"] else None,
            "message_id": str(msg["Message-ID"]) if msg["Message-ID"] else None,
            "parts": parts,
        }
        with open(self.outfile, "a", encoding="utf-8") as f:
            f.write(json.dumps(record, ensure_ascii=False) + "\n")
        return "250 Mensagem aceita"


LOGIN = b"talvane"


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login == LOGIN and auth_data.password == b"segredo"
    return AuthResult(success=ok, handled=False, auth_data=auth_data)


async def main():
    global LOGIN
    mode, outfile, cert, key = sys.argv[1:5]
    if len(sys.argv) > 5:
        LOGIN = sys.argv[5].encode()
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    handler = Handler(outfile)
    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    sock.bind(("127.0.0.1", 0))
    if mode == "starttls":
        factory = lambda: SMTP(handler, tls_context=context, require_starttls=True, authenticator=authenticator,
                               auth_required=True, hostname="teste.local")
        server = await asyncio.get_running_loop().create_server(factory, sock=sock)
    elif mode == "smtps":
        factory = lambda: SMTP(handler, authenticator=authenticator, auth_required=True, auth_require_tls=False,
                               hostname="teste.local")
        server = await asyncio.get_running_loop().create_server(factory, sock=sock, ssl=context)
    else:
        factory = lambda: SMTP(handler, hostname="teste.local")
        server = await asyncio.get_running_loop().create_server(factory, sock=sock)
    print("PORT %d" % sock.getsockname()[1], flush=True)
    async with server:
        await server.serve_forever()


if __name__ == "__main__":
    asyncio.run(main())
