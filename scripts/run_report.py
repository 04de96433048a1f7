"""What ./run.sh prints of what it saw under Wine.

    run_report.py search-path ANSWER [KEY]   the IDE's value from regdata.exe's answer to "get";
                                             KEY, from regdata.exe's "key", names a missing key
    run_report.py run RESULT                 a run of libpath.exe from launch.exe's JSON result
"""
import json
import sys

TYPE_NAMES = {"1": "REG_SZ", "2": "REG_EXPAND_SZ", "3": "REG_BINARY", "4": "REG_DWORD"}


def search_path(answer, key=""):
    answer = answer.split()
    if answer[0] == "nokey":
        return f"(no key {key})"
    if answer[0] == "absent":
        return "(no value SearchPath)"
    data = bytes.fromhex(answer[1]) if len(answer) > 1 else b""
    shown = data.split(b"\0")[0].decode("cp1252", "replace") if answer[0] in "12" else data.hex()
    return f"{TYPE_NAMES.get(answer[0], answer[0])}: {shown}"


def run(result):
    result = json.loads(result)
    if "error" in result:
        sys.exit("run.sh: libpath.exe could not be started: " + result["error"])
    lines = []
    if result["box"]:
        box = result["box"]
        lines.append("box:    [" + bytes.fromhex(box["title"]).decode("cp1252") + "] " +
                     bytes.fromhex(box["text"]).decode("cp1252").replace("\n", " / "))
    lines.append(f"exit:   {result['exit_code']}")
    return "\n".join(lines)


if __name__ == "__main__":
    print({"search-path": search_path, "run": run}[sys.argv[1]](*sys.argv[2:]))
