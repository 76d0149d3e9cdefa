<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>BarChart</name>
    <message>
        <source>Lost</source>
        <translation>Lost</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Motion</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Intell</source>
        <translation>Intell</translation>
    </message>
</context>
<context>
    <name>BottomWidget</name>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>Alarm:</source>
        <translation>Alarm:</translation>
    </message>
    <message>
        <source>Important:</source>
        <translation>Important:</translation>
    </message>
    <message>
        <source>Normal:</source>
        <translation>Normal:</translation>
    </message>
    <message>
        <source>Notice:</source>
        <translation>Notice:</translation>
    </message>
    <message>
        <source>Pop Link</source>
        <translation>Pop Link</translation>
    </message>
    <message>
        <source>Alarm sound</source>
        <translation>Alarm sound</translation>
    </message>
    <message>
        <source>Pause refresh</source>
        <translation>Pause refresh</translation>
    </message>
</context>
<context>
    <name>ContentWidget</name>
    <message>
        <source>Toolkit</source>
        <translation>Toolkit</translation>
    </message>
    <message>
        <source>Business</source>
        <translation>Business</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Week</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Realtime Video</source>
        <translation>Realtime Video</translation>
    </message>
    <message>
        <source>Real-time monitoring</source>
        <translation>Real-time monitoring</translation>
    </message>
    <message>
        <source>Event Center</source>
        <translation>Event Center</translation>
    </message>
    <message>
        <source>Alarm or Event</source>
        <translation>Alarm or Event</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Playback</translation>
    </message>
    <message>
        <source>Record query and playback</source>
        <translation>Record query and playback</translation>
    </message>
    <message>
        <source>Event Handle</source>
        <translation>Event Handle</translation>
    </message>
    <message>
        <source>Event handle,event query</source>
        <translation>Event handle,event query</translation>
    </message>
    <message>
        <source>Plan Config</source>
        <translation>Plan Config</translation>
    </message>
    <message>
        <source>Video plan,alarm plan</source>
        <translation>Video plan,alarm plan</translation>
    </message>
    <message>
        <source>Resource Manage</source>
        <translation>Resource Manage</translation>
    </message>
    <message>
        <source>Device and group</source>
        <translation>Device and group</translation>
    </message>
    <message>
        <source>Vistors Registration</source>
        <translation>Vistors Registration</translation>
    </message>
    <message>
        <source>Access Management</source>
        <translation>Access Management</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Face Match</source>
        <translation>Face Match</translation>
    </message>
    <message>
        <source>Realtime face match</source>
        <translation>Realtime face match</translation>
    </message>
    <message>
        <source>Face Match Search</source>
        <translation>Face Match Search</translation>
    </message>
    <message>
        <source>Picture match and history</source>
        <translation>Picture match and history</translation>
    </message>
    <message>
        <source>User Config</source>
        <translation>User Config</translation>
    </message>
    <message>
        <source>Basic Config</source>
        <translation>Basic Config</translation>
    </message>
    <message>
        <source>Sub-station Config</source>
        <translation>Sub-station Config</translation>
    </message>
    <message>
        <source>Version Info</source>
        <translation>Version Info</translation>
    </message>
</context>
<context>
    <name>FirstRun</name>
    <message>
        <source>First Run</source>
        <translation>First Run</translation>
    </message>
    <message>
        <source>First run,please set an administrator account</source>
        <translation>First run,please set an administrator account</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>PassWord:</source>
        <translation>PassWord:</translation>
    </message>
    <message>
        <source>Reenter password:</source>
        <translation>Reenter password:</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Name is empty!</source>
        <translation>Name is empty!</translation>
    </message>
    <message>
        <source>Passwords is empty!</source>
        <translation>Passwords is empty!</translation>
    </message>
    <message>
        <source>Passwords don&apos;t match!</source>
        <translation>Passwords don't match!</translation>
    </message>
    <message>
        <source>The password is longer than 63 bytes!</source>
        <translation>The password is longer than 63 bytes!</translation>
    </message>
    <message>
        <source>The administrator account could not be saved!</source>
        <translation>The administrator account could not be saved!</translation>
    </message>
</context>
<context>
    <name>LanguageManage</name>
    <message>
        <source>Language failed to load!</source>
        <translation>Language failed to load!</translation>
    </message>
</context>
<context>
    <name>LoginWindow</name>
    <message>
        <source>UserName: </source>
        <translation>UserName: </translation>
    </message>
    <message>
        <source>PassWord: </source>
        <translation>PassWord: </translation>
    </message>
    <message>
        <source>ACCOUNT</source>
        <translation>ACCOUNT</translation>
    </message>
    <message>
        <source>PASSWORD</source>
        <translation>PASSWORD</translation>
    </message>
    <message>
        <source>Remembered</source>
        <translation>Remembered</translation>
    </message>
    <message>
        <source>Keep Password</source>
        <translation>Keep Password</translation>
    </message>
    <message>
        <source>Auto Login</source>
        <translation>Auto Login</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>User name can not be empty!</source>
        <translation>User name can not be empty!</translation>
    </message>
    <message>
        <source>LOGGING</source>
        <translation>LOGGING</translation>
    </message>
    <message>
        <source>user %1 succeed to login system!</source>
        <translation>user %1 succeed to login system!</translation>
    </message>
    <message>
        <source>PassWord is invalid!</source>
        <translation>PassWord is invalid!</translation>
    </message>
    <message>
        <source>UserName is invalid!</source>
        <translation>UserName is invalid!</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Video surveillance client</source>
        <translation>Video surveillance client</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Logout</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Logout current user?</source>
        <translation>Logout current user?</translation>
    </message>
    <message>
        <source>Are you sure you want to lock the screen?</source>
        <translation>Are you sure you want to lock the screen?</translation>
    </message>
    <message>
        <source>Exit the program?</source>
        <translation>Exit the program?</translation>
    </message>
    <message>
        <source>user %1 succeed to logout system!</source>
        <translation>user %1 succeed to logout system!</translation>
    </message>
    <message>
        <source>user %1 succeed to shutdown the app!</source>
        <translation>user %1 succeed to shutdown the app!</translation>
    </message>
    <message>
        <source>Please select a planview!</source>
        <translation>Please select a planview!</translation>
    </message>
    <message>
        <source>No selected view!</source>
        <translation>No selected view!</translation>
    </message>
</context>
<context>
    <name>PageSwitcher</name>
    <message>
        <source>No Right Emap!</source>
        <translation>No Right Emap!</translation>
    </message>
    <message>
        <source>Has no enough right!</source>
        <translation>Has no enough right!</translation>
    </message>
</context>
<context>
    <name>PlaceholderPage</name>
    <message>
        <source>%1: this feature is not available in this version yet.</source>
        <translation>%1: this feature is not available in this version yet.</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>SkinChooseWidget</name>
    <message>
        <source>select skin</source>
        <translation>select skin</translation>
    </message>
    <message>
        <source>custom</source>
        <translation>custom</translation>
    </message>
    <message>
        <source>save</source>
        <translation>save</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>cancel</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>delete</translation>
    </message>
    <message>
        <source>default skin %1</source>
        <translation>default skin %1</translation>
    </message>
    <message>
        <source>custom skin %1</source>
        <translation>custom skin %1</translation>
    </message>
    <message>
        <source>select a file</source>
        <translation>select a file</translation>
    </message>
    <message>
        <source>a skin picture of this name exists already!</source>
        <translation>a skin picture of this name exists already!</translation>
    </message>
    <message>
        <source>failed to copy file!</source>
        <translation>failed to copy file!</translation>
    </message>
    <message>
        <source>failed to open file!</source>
        <translation>failed to open file!</translation>
    </message>
    <message>
        <source>failed to save the skin!</source>
        <translation>failed to save the skin!</translation>
    </message>
    <message>
        <source>select a custom skin!</source>
        <translation>select a custom skin!</translation>
    </message>
</context>
<context>
    <name>TitleWidget</name>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Emap</source>
        <translation>Emap</translation>
    </message>
    <message>
        <source>Monitor1</source>
        <translation>Monitor1</translation>
    </message>
    <message>
        <source>Monitor2</source>
        <translation>Monitor2</translation>
    </message>
    <message>
        <source>Monitor3</source>
        <translation>Monitor3</translation>
    </message>
    <message>
        <source>Monitor4</source>
        <translation>Monitor4</translation>
    </message>
    <message>
        <source>Event Center</source>
        <translation>Event Center</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Playback</translation>
    </message>
    <message>
        <source>Event Handle</source>
        <translation>Event Handle</translation>
    </message>
    <message>
        <source>Plan Config</source>
        <translation>Plan Config</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>Resource</translation>
    </message>
    <message>
        <source>User Config</source>
        <translation>User Config</translation>
    </message>
    <message>
        <source>Basic Config</source>
        <translation>Basic Config</translation>
    </message>
    <message>
        <source>Sub-station</source>
        <translation>Sub-station</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Vistor</source>
        <translation>Vistor</translation>
    </message>
    <message>
        <source>Face Match</source>
        <translation>Face Match</translation>
    </message>
    <message>
        <source>Face Search</source>
        <translation>Face Search</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>maximize</source>
        <translation>maximize</translation>
    </message>
    <message>
        <source>change skin</source>
        <translation>change skin</translation>
    </message>
    <message>
        <source>change user</source>
        <translation>change user</translation>
    </message>
    <message>
        <source>lock screen</source>
        <translation>lock screen</translation>
    </message>
    <message>
        <source>help</source>
        <translation>help</translation>
    </message>
    <message>
        <source>minimize</source>
        <translation>minimize</translation>
    </message>
    <message>
        <source>close</source>
        <translation>close</translation>
    </message>
</context>
<context>
    <name>lockscreen</name>
    <message>
        <source>UserName:</source>
        <translation>UserName:</translation>
    </message>
    <message>
        <source>PassWord:</source>
        <translation>PassWord:</translation>
    </message>
    <message>
        <source>The screen is locked, 
 Enter the current user name and password to unlock.</source>
        <translation>The screen is locked, 
 Enter the current user name and password to unlock.</translation>
    </message>
    <message>
        <source>UNLOCK</source>
        <translation>UNLOCK</translation>
    </message>
    <message>
        <source>Too many failed attempts. Try again in %1 seconds.</source>
        <translation>Too many failed attempts. Try again in %1 seconds.</translation>
    </message>
    <message>
        <source>user name and/or password are invalid. Please try again.</source>
        <translation>user name and/or password are invalid. Please try again.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Application</source>
        <translation>Application</translation>
    </message>
    <message>
        <source> Exception!!!</source>
        <translation> Exception!!!</translation>
    </message>
    <message>
        <source>Another program instance is already running.Wait until it finishes or close it.</source>
        <translation>Another program instance is already running.Wait until it finishes or close it.</translation>
    </message>
</context>
</TS>
