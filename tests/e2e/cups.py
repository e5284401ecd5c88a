"""A private print spooler for tests: its own cupsd and a recording printer.

    with PrivateCups() as cups:
        run_program(env=cups.client_env())
        jobs = cups.wait_for_jobs(1)     # the bytes of each job, in order

PrivateCups starts a cupsd of its own, with its configuration, spool, cache,
state and logs in a temporary directory, listening only on a Unix socket in
that directory, so nothing else on the machine sees it or is disturbed. It
adds one raw queue (no filters: the bytes of a job reach the printer as
they were handed over) and makes it the default destination. The queue's
device is an AppSocket printer (socket://127.0.0.1:PORT) played by a
listener thread that records every byte it receives, one connection per
job. Leaving the `with` block stops cupsd and the listener and removes the
directory, whatever happened.

NoSpooler gives a client environment whose spooler is not there at all.

Only the Python 3 standard library is used.
"""

import os
import pwd
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time

QUEUE = "tarnwhistle"
START_TIMEOUT = 20.0


class RecordingPrinter:
    """An AppSocket printer on 127.0.0.1: each connection is one job."""

    def __init__(self):
        self._server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self._server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self._server.bind(("127.0.0.1", 0))
        self._server.listen(4)
        self._server.settimeout(0.2)
        self.port = self._server.getsockname()[1]
        self._jobs = []
        self._changed = threading.Condition()
        self._stopping = threading.Event()
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def _serve(self):
        while not self._stopping.is_set():
            try:
                connection, _ = self._server.accept()
            except socket.timeout:
                continue
            except OSError:
                return
            with connection:
                job = self._receive(connection)
            with self._changed:
                self._jobs.append(job)
                self._changed.notify_all()

    def _receive(self, connection):
        # The backend half-closes its side when the job is sent and waits
        # for the printer to close; so read to the end, then close.
        connection.settimeout(0.2)
        data = bytearray()
        while not self._stopping.is_set():
            try:
                chunk = connection.recv(65536)
            except socket.timeout:
                continue
            if not chunk:
                break
            data += chunk
        return bytes(data)

    def jobs(self):
        with self._changed:
            return list(self._jobs)

    def wait_for_jobs(self, count, timeout):
        """The first `count` jobs; AssertionError if fewer came in time."""
        deadline = time.monotonic() + timeout
        with self._changed:
            while len(self._jobs) < count:
                left = deadline - time.monotonic()
                if left <= 0:
                    raise AssertionError("the printer received %d job(s), not %d"
                                         % (len(self._jobs), count))
                self._changed.wait(left)
            return list(self._jobs[:count])

    def close(self):
        self._stopping.set()
        self._server.close()
        self._thread.join(timeout=5)


class PrivateCups:
    """A cupsd of its own with a raw default queue on a RecordingPrinter.

    With default_queue=False the queue is added but no default destination
    is set, as on a machine where nobody has chosen a printer. With
    accepting=False the queue refuses jobs until accept() is called.
    """

    def __init__(self, default_queue=True, accepting=True):
        self._default_queue = default_queue
        self._accepting = accepting
        self._dir = None
        self._cupsd = None
        self.printer = None

    # -- lifetime ---------------------------------------------------------
    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def close(self):
        """Stops cupsd and the printer, removes the directory."""
        if self._cupsd is not None:
            if self._cupsd.poll() is None:
                self._cupsd.send_signal(signal.SIGTERM)
                try:
                    self._cupsd.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    self._cupsd.kill()
                    self._cupsd.wait()
            self._cupsd = None
        if self.printer is not None:
            self.printer.close()
            self.printer = None
        if self._dir is not None:
            shutil.rmtree(self._dir, ignore_errors=True)
            self._dir = None

    # -- what the tests use ------------------------------------------------
    @property
    def socket_path(self):
        return os.path.join(self._dir, "cups.sock")

    def client_env(self):
        """Variables that point a client (lp, the program) at this spooler.

        CUPS_SERVERROOT keeps the machine's client.conf and lpoptions out,
        HOME the user's own (~/.cups/lpoptions).
        """
        return {"CUPS_SERVER": self.socket_path,
                "CUPS_SERVERROOT": os.path.join(self._dir, "client"),
                "HOME": os.path.join(self._dir, "home")}

    def accept(self):
        """The queue takes jobs from now on."""
        self._admin(["cupsaccept", QUEUE])

    def wait_for_jobs(self, count, timeout=20.0):
        return self.printer.wait_for_jobs(count, timeout)

    def error_log(self):
        try:
            with open(os.path.join(self._dir, "log", "error_log"),
                      errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    # -- start-up ----------------------------------------------------------
    def _start(self):
        self._dir = tempfile.mkdtemp(prefix="tw-cups-")
        self.printer = RecordingPrinter()
        self._configure()
        self._cupsd = subprocess.Popen(
            ["cupsd", "-f", "-c", self._path("etc", "cupsd.conf"),
             "-s", self._path("etc", "cups-files.conf")],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, env=self._tool_env())
        self._wait_until_running()
        self._admin(["lpadmin", "-p", QUEUE, "-E",
                     "-v", "socket://127.0.0.1:%d" % self.printer.port])
        if self._default_queue:
            self._admin(["lpadmin", "-d", QUEUE])
        if not self._accepting:
            self._admin(["cupsreject", QUEUE])

    def _path(self, *parts):
        return os.path.join(self._dir, *parts)

    def _configure(self):
        for sub in ("etc", "etc/ppd", "spool", "spool/tmp", "cache", "state",
                    "log", "client", "home"):
            os.makedirs(self._path(sub), exist_ok=True)
        user, group = self._run_as()
        if os.geteuid() == 0:
            # cupsd runs its backends and keeps its spool as `user`.
            os.chmod(self._dir, 0o755)
            uid = pwd.getpwnam(user).pw_uid
            for sub in ("spool", "spool/tmp", "cache", "state", "log"):
                os.chown(self._path(sub), uid, -1)
                os.chmod(self._path(sub), 0o770)
        with open(self._path("etc", "cups-files.conf"), "w") as f:
            f.write("\n".join([
                "User %s" % user,
                "Group %s" % group,
                "SystemGroup %s" % group_of_current_user(),
                "ServerRoot %s" % self._path("etc"),
                "RequestRoot %s" % self._path("spool"),
                "TempDir %s" % self._path("spool", "tmp"),
                "CacheDir %s" % self._path("cache"),
                "StateDir %s" % self._path("state"),
                "ErrorLog %s" % self._path("log", "error_log"),
                "AccessLog %s" % self._path("log", "access_log"),
                "PageLog %s" % self._path("log", "page_log"),
                "ServerBin /usr/lib/cups",
                "DataDir /usr/share/cups",
                "DocumentRoot /usr/share/cups/doc-root",
                "FileDevice No",
                "Sandboxing Relaxed",
                ""]))
        with open(self._path("etc", "cupsd.conf"), "w") as f:
            f.write("\n".join([
                "Listen %s" % self.socket_path,
                "LogLevel warn",
                "Browsing No",
                "BrowseLocalProtocols none",
                "DefaultShared No",
                "WebInterface No",
                "JobRetryLimit 0",
                "ErrorPolicy abort-job",
                "MaxJobTime 60",
                "<Location />",
                "  Order allow,deny",
                "  Allow all",
                "</Location>",
                "<Policy default>",
                "  JobPrivateAccess all",
                "  JobPrivateValues none",
                "  SubscriptionPrivateAccess all",
                "  SubscriptionPrivateValues none",
                "  <Limit All>",
                "    Order allow,deny",
                "    Allow all",
                "  </Limit>",
                "</Policy>",
                ""]))

    @staticmethod
    def _run_as():
        if os.geteuid() != 0:
            # An ordinary user's cupsd runs everything as that user.
            return pwd.getpwuid(os.geteuid()).pw_name, group_of_current_user()
        return "lp", "lp"

    def _tool_env(self):
        env = dict(os.environ)
        env.update(self.client_env())
        for name in ("LPDEST", "PRINTER"):
            env.pop(name, None)
        return env

    def _admin(self, argv):
        result = subprocess.run(argv, env=self._tool_env(), stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True, timeout=30)
        if result.returncode != 0:
            raise RuntimeError("%s failed: %s\n%s" % (" ".join(argv), result.stdout,
                                                     self.error_log()))

    def _wait_until_running(self):
        deadline = time.monotonic() + START_TIMEOUT
        while time.monotonic() < deadline:
            if self._cupsd.poll() is not None:
                raise RuntimeError("cupsd ended at start-up:\n" + self.error_log())
            if os.path.exists(self.socket_path):
                result = subprocess.run(["lpstat", "-r"], env=self._tool_env(),
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        text=True, timeout=10)
                if "is running" in result.stdout and "not running" not in result.stdout:
                    return
            time.sleep(0.1)
        raise RuntimeError("cupsd did not start:\n" + self.error_log())


class NoSpooler:
    """A client environment whose spooler socket leads nowhere."""

    def __enter__(self):
        self._dir = tempfile.mkdtemp(prefix="tw-nocups-")
        os.makedirs(os.path.join(self._dir, "client"))
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self._dir, ignore_errors=True)
        return False

    def client_env(self):
        return {"CUPS_SERVER": os.path.join(self._dir, "cups.sock"),
                "CUPS_SERVERROOT": os.path.join(self._dir, "client"),
                "HOME": self._dir}


def group_of_current_user():
    import grp
    return grp.getgrgid(os.getegid()).gr_name
