<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AccessOperatorWidget</name>
    <message>
        <source>Manual release</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refuse to pass</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AccessRegisterWidget</name>
    <message>
        <source>Manual pass register</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass Reason:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visitor:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Employee:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Company:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit reason:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Artificial cognition</source>
        <translation>Manual recognition</translation>
    </message>
    <message>
        <source>Foreign visitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passport</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>License</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AccountEditor</name>
    <message>
        <source>UserRight:</source>
        <translation>User rights:</translation>
    </message>
    <message>
        <source>Mark:</source>
        <translation>Remark:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddCruisePointWidget</name>
    <message>
        <source>Add cruise point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset Point:</source>
        <translation>Preset point:</translation>
    </message>
    <message>
        <source>Cruise Time(S):</source>
        <translation>Cruise time (s):</translation>
    </message>
    <message>
        <source>Cruise Speed:</source>
        <translation>Cruise speed:</translation>
    </message>
</context>
<context>
    <name>AddDevicePage</name>
    <message>
        <source>Device Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login Style:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP/Domain Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manufacturer:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Style:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial Number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Input:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Input:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Output:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intelligent Code:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Common Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P2P Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reverse Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get Device Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save and continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>group by device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save alarm video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unchanged unless typed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P2PAccount:</source>
        <translation>P2P account:</translation>
    </message>
    <message>
        <source>Maker 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maker 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maker 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ONVIF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maker 7</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddViewWidget</name>
    <message>
        <source>Add view:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save view</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AlarmSubscribeSet</name>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Same group all channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Same device all channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n subscription(s) could not be stored, please try again!</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AlarmSubscribeTable</name>
    <message>
        <source>NO.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>PGroup</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>PDevice</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the parameter area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The subscription could not be stored, it stays as it was!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please subscribe first!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The subscription could not be deleted, it is kept!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AlarmSubscribeUI</name>
    <message>
        <source>%1 listed channel(s) have no subscription yet and will not be listed again after a restart.
Leave them unsubscribed?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ArchiveStoreFile</name>
    <message>
        <source>%1 is not a database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is damaged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds triggers or views.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 does not hold the tables of its store.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ArchiveWork</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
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
    <name>BasicDeviceWidget</name>
    <message>
        <source>Event Store Disk:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space Limit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AlarmPiCover:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input Space Limit</source>
        <translation>Enter the space limit</translation>
    </message>
    <message>
        <source>Day,when it is 0, it is saved permanently</source>
        <translation>Days (0 keeps them forever)</translation>
    </message>
    <message>
        <source>Choose a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log Keep Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Aspect:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Net Capable:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play Capable:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Setting:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>15 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>60 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>90 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full window</source>
        <translation type="unfinished">Full window</translation>
    </message>
    <message>
        <source>Original size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quality Priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fluent Priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12-Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>24-Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synchro Time</source>
        <translation>Synchronise time</translation>
    </message>
    <message>
        <source>reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>save</source>
        <translation type="unfinished">Save</translation>
    </message>
    <message>
        <source>Select a directory</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BasicSettings</name>
    <message>
        <source>Alarm storage days input is illegal!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of alarm storage days:
Greater than or equal to 0, less than 300</source>
        <translation>Number of alarm storage days:
from 0 to 299</translation>
    </message>
    <message>
        <source>Space limit: a whole number of GB from %1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The event store folder %1 is missing or cannot be written!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BlackGuestWindow</name>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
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
        <translation>Pop-ups</translation>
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
    <name>ChannelPickRules</name>
    <message>
        <source>%1 channels numbered 1000 or above were left out: plans and subscriptions name channels up to number 999.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoginResultText</name>
    <message>
        <source>Wrong Passwd</source>
        <translation>Wrong password</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device is locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join the blacklist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fail</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MonitorViews</name>
    <message>
        <source>View Plan is empty!</source>
        <translation>The view plan is empty!</translation>
    </message>
</context>
<context>
    <name>CSearchTree</name>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The key can&apos;t be NULL!</source>
        <translation>The key can&apos;t be empty!</translation>
    </message>
</context>
<context>
    <name>ChannelDeleteButton</name>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChannelTableManageWidget</name>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChannelWindowWidget</name>
    <message>
        <source>Add mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No records here!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No record found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device offline: the search runs again when it returns.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No answer from the device!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CompareManageWidget</name>
    <message>
        <source>Select Services</source>
        <translation>Select servers</translation>
    </message>
    <message>
        <source>Channels Manage</source>
        <translation>Channel management</translation>
    </message>
</context>
<context>
    <name>ConfigArchive</name>
    <message>
        <source>The archive could not be unpacked!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive is larger than allowed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid config file!</source>
        <translation>Invalid configuration file!</translation>
    </message>
    <message>
        <source>There is not enough free disk space to unpack the archive!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This version don&apos;t support old version config file!</source>
        <translation>This version does not read configuration files of older versions!</translation>
    </message>
    <message>
        <source>The archive&apos;s contents do not match its header!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive could not be written!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive holds more entries than allowed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The import was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigExport</name>
    <message>
        <source>The staging folder could not be made!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be copied!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device passwords could not be sealed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive could not be written!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigImport</name>
    <message>
        <source>The staging folder could not be made!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid config file!</source>
        <translation>Invalid configuration file!</translation>
    </message>
    <message>
        <source>The archive&apos;s users have passwords that are not stored hashed; it is refused.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nobody in the archive&apos;s users may manage users; it is refused.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The passphrase does not open the archive&apos;s passwords!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device passwords could not be sealed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select the type of import data!</source>
        <translation>Select the kinds of data to import!</translation>
    </message>
    <message>
        <source>The archive&apos;s device passwords are not sealed as an export seals them; it is refused.</source>
        <translation>The archive&apos;s device passwords are not sealed as an export seals them; the archive is refused.</translation>
    </message>
</context>
<context>
    <name>ConfigKinds</name>
    <message>
        <source>devices</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>groups</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>alarmsub</source>
        <translation>Alarm subscriptions</translation>
    </message>
    <message>
        <source>eventplan</source>
        <translation>Event plans</translation>
    </message>
    <message>
        <source>tvwall</source>
        <translation>TV walls</translation>
    </message>
    <message>
        <source>viewplan</source>
        <translation>View plans</translation>
    </message>
    <message>
        <source>alarmevent</source>
        <translation>Alarm events</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Users</translation>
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
        <translation>Live Video</translation>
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
        <translation>Event Handling</translation>
    </message>
    <message>
        <source>Event handle,event query</source>
        <translation>Event handling, event query</translation>
    </message>
    <message>
        <source>Plan Config</source>
        <translation>Plan Config</translation>
    </message>
    <message>
        <source>Video plan,alarm plan</source>
        <translation>Video plan, alarm plan</translation>
    </message>
    <message>
        <source>Resource Manage</source>
        <translation>Resource Management</translation>
    </message>
    <message>
        <source>Device and group</source>
        <translation>Device and group</translation>
    </message>
    <message>
        <source>Vistors Registration</source>
        <translation>Visitors Registration</translation>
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
    <name>CruisePathEditor</name>
    <message>
        <source>The presetpoint is empty!</source>
        <translation>The preset is empty!</translation>
    </message>
    <message>
        <source>The cruise point cannot be saved!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cruise point cannot be deleted!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This path does not add any preset points!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset point blank</source>
        <translation>No preset</translation>
    </message>
    <message>
        <source>Please select a Preset point first!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CruiseRouteTable</name>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time(S)</source>
        <translation>Time (s)</translation>
    </message>
</context>
<context>
    <name>CustomSplitSaver</name>
    <message numerus="yes">
        <source>%n saved view(s) use a custom split and will be deleted. Save anyway?</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>The custom splits could not be saved; the previous ones are kept. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The custom splits were saved, but the views using them could not be deleted. %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomSplitWidget</name>
    <message>
        <source>custom split window</source>
        <translation>Custom split</translation>
    </message>
    <message>
        <source>close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>row:</source>
        <translation>Rows:</translation>
    </message>
    <message>
        <source>col:</source>
        <translation>Columns:</translation>
    </message>
    <message>
        <source>join</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>apply</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DealwithTabWidget</name>
    <message>
        <source>Handle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DecodingTree</name>
    <message>
        <source>node position</source>
        <translation>Node position</translation>
    </message>
</context>
<context>
    <name>DetachableFrame</name>
    <message>
        <source>Close</source>
        <translation type="unfinished">Close</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished">Restore</translation>
    </message>
    <message>
        <source>Max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return</source>
        <translation type="unfinished">Return</translation>
    </message>
</context>
<context>
    <name>DeviceEditFlow</name>
    <message>
        <source>The device could not be saved!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device no longer exists; it was deleted meanwhile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get the device message successful!</source>
        <translation>The device information was read!</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceInputCheck</name>
    <message>
        <source>Data is not complete</source>
        <translation>The data is not complete</translation>
    </message>
    <message>
        <source>Please complete the options with * !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port number must be in the range of 2 to 65535 !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat device name</source>
        <translation>The device name is used already</translation>
    </message>
    <message>
        <source>The device name already exists,
 please input again !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat device</source>
        <translation>The device exists already</translation>
    </message>
    <message>
        <source>The device has been added,
 please input again !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The IP address or domain name is invalid !</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceManage</name>
    <message>
        <source>Face verification server management</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceManageLeftWidget</name>
    <message>
        <source>Encoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VerifyServer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceStateText</name>
    <message>
        <source>Online</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline/Wrong Passwd</source>
        <translation>Offline/Wrong password</translation>
    </message>
    <message>
        <source>Offline/Timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline/Device is locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline/Join the blacklist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline/System Busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceTabPlaceholder</name>
    <message>
        <source>Choosing channels and times to search comes with a later version.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceVideoWidget</name>
    <message>
        <source>Org Tree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Tree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Senior Search</source>
        <translation>Advanced search</translation>
    </message>
    <message>
        <source>Start Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Search:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all</source>
        <translation>All</translation>
    </message>
    <message>
        <source>alarm video</source>
        <translation>Alarm video</translation>
    </message>
    <message>
        <source>motion detect</source>
        <translation>Motion detection</translation>
    </message>
    <message>
        <source>out alarm</source>
        <translation>External alarm</translation>
    </message>
    <message>
        <source>ATM Search:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intell Search:</source>
        <translation>Smart search:</translation>
    </message>
    <message>
        <source>Intell</source>
        <translation>Smart</translation>
    </message>
    <message>
        <source>rule1</source>
        <translation>Rule 1</translation>
    </message>
    <message>
        <source>rule2</source>
        <translation>Rule 2</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CutOk</source>
        <translation>Cut done</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Unsupport great than 36 channels!</source>
        <translation>At most 36 channels are supported!</translation>
    </message>
    <message>
        <source>Select channel,please!</source>
        <translation>Please select a channel!</translation>
    </message>
    <message>
        <source>Time is not a valid time!</source>
        <translation>The time is not valid!</translation>
    </message>
    <message>
        <source>End time must be greater than start time!!</source>
        <translation>The end time must be later than the start time!</translation>
    </message>
    <message>
        <source>End time must be greater than start time!</source>
        <translation>The end time must be later than the start time!</translation>
    </message>
    <message>
        <source>Time between start and stop must less than 10 days!</source>
        <translation>Start and end must be less than 10 days apart!</translation>
    </message>
    <message>
        <source>Card can&apos;t be empty!</source>
        <translation>The card number can&apos;t be empty!</translation>
    </message>
    <message>
        <source>Select view,please!</source>
        <translation>Please select a view!</translation>
    </message>
    <message>
        <source>you have not the download right!</source>
        <translation>You do not have the download right!</translation>
    </message>
</context>
<context>
    <name>DisarmSetBarBack</name>
    <message>
        <source>It has reached the threshold!</source>
        <translation>The limit has been reached!</translation>
    </message>
</context>
<context>
    <name>DisarmSetWidget</name>
    <message>
        <source>Sun.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sat.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fri.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thur.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tues.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mon.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownOperatorWidget</name>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadDetailWidget</name>
    <message>
        <source>download progress:</source>
        <translation>Download progress:</translation>
    </message>
    <message>
        <source>start all</source>
        <translation>Start all</translation>
    </message>
    <message>
        <source>cancel all</source>
        <translation>Cancel all</translation>
    </message>
</context>
<context>
    <name>DownloadFinishedWidget</name>
    <message>
        <source>complete downloaded</source>
        <translation>Completed downloads</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Break off</source>
        <translation>Interrupted</translation>
    </message>
    <message>
        <source>clean all</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>downloaded %1</source>
        <translation>Downloaded %1</translation>
    </message>
    <message>
        <source>channel not exists!</source>
        <translation>The channel does not exist!</translation>
    </message>
    <message>
        <source>File is not exists!</source>
        <translation>The file does not exist!</translation>
    </message>
</context>
<context>
    <name>DownloadProgressDialog</name>
    <message>
        <source>Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A copy is still running; wait for it or cancel it first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saveas: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadQueue</name>
    <message>
        <source>user %1 add new download(%2) task!</source>
        <translation>User %1 added the download task %2!</translation>
    </message>
</context>
<context>
    <name>EMapEditWidget</name>
    <message>
        <source>Browser</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Picture:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Describe:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>Select a map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Files(*.jpg *.bmp *.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map can&apos;t be null!</source>
        <translation>The map can&apos;t be empty!</translation>
    </message>
    <message>
        <source>Url can&apos;t be null!</source>
        <translation>The picture path can&apos;t be empty!</translation>
    </message>
    <message>
        <source>Map name can&apos;t be null!</source>
        <translation>The map name can&apos;t be empty!</translation>
    </message>
    <message>
        <source>name is too long!</source>
        <translation>The name is too long!</translation>
    </message>
    <message>
        <source>Pictures are not supported,please choose another!</source>
        <translation>This picture is not supported, please choose another!</translation>
    </message>
    <message>
        <source>Hot zone already exists!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>img save fail!</source>
        <translation>The picture could not be saved!</translation>
    </message>
    <message>
        <source>The picture folder&apos;s path is too long!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The map picture folder leads out of the data folder!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EMapGraphicsScene</name>
    <message>
        <source>The dragged item is not a channel!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The channel is not in the device list!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device exists already!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The channel could not be stored on this map!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EMapGraphicsView</name>
    <message>
        <source>Add Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The map could not be stored!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image load fail!</source>
        <translation>The picture could not be loaded!</translation>
    </message>
    <message>
        <source>The hot zone could not be stored!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a Hotzone!</source>
        <translation>Please select a hot zone!</translation>
    </message>
    <message>
        <source>Delete this map,reallly?</source>
        <translation>Delete this map, really?</translation>
    </message>
    <message>
        <source>The map could not be deleted!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete hotzone,really?</source>
        <translation>Delete the hot zone, really?</translation>
    </message>
    <message>
        <source>The hot zone could not be deleted!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a Device!</source>
        <translation>Please select a device!</translation>
    </message>
    <message>
        <source>Delete Device,really?</source>
        <translation>Delete the device, really?</translation>
    </message>
    <message>
        <source>The channel could not be deleted!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EMapMainWidget</name>
    <message>
        <source>View model</source>
        <translation>View mode</translation>
    </message>
    <message>
        <source>Edit model</source>
        <translation>Edit mode</translation>
    </message>
    <message>
        <source>Delete device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add hotzone</source>
        <translation>Add hot zone</translation>
    </message>
    <message>
        <source>Edit hotzone</source>
        <translation>Edit hot zone</translation>
    </message>
    <message>
        <source>Delete hotzone</source>
        <translation>Delete hot zone</translation>
    </message>
</context>
<context>
    <name>EnableRatingWidget</name>
    <message>
        <source>Alarm</source>
        <translation type="unfinished">Alarm</translation>
    </message>
    <message>
        <source>Important</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished">Confirm</translation>
    </message>
</context>
<context>
    <name>EventCenterWidget</name>
    <message>
        <source>Event Center</source>
        <translation type="unfinished">Event Center</translation>
    </message>
</context>
<context>
    <name>EventDealwithMainWidget</name>
    <message>
        <source>Event Processing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EventDealwithWidget</name>
    <message>
        <source>Channel:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Person:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dispose Status:</source>
        <translation>Handling status:</translation>
    </message>
    <message>
        <source>Opinion:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Receipt</source>
        <translation>Not received</translation>
    </message>
    <message>
        <source>Alarm Receipt</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>Disposed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>person must be offered!</source>
        <translation>Please enter the person!</translation>
    </message>
    <message>
        <source>The handling could not be saved, please try again!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EventDetailWidget</name>
    <message>
        <source>Detail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>handle</source>
        <translation>Handle</translation>
    </message>
    <message>
        <source>mark</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>ignore</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>Event is the highest level!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event has been ignored!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EventGradeWidget</name>
    <message>
        <source>alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>important</source>
        <translation>Important</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>notice</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>EventListTexts</name>
    <message>
        <source>Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Important</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation type="unfinished">Alarm</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>normal level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>important level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alarm level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>notice level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Receipt</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>Disposed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Receipt</source>
        <translation>Not received</translation>
    </message>
    <message>
        <source>User Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Logout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PTZ Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan Config</source>
        <translation type="unfinished">Plan Config</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no records</source>
        <translation>No records</translation>
    </message>
    <message>
        <source>page %1 of %2, total %3</source>
        <translation>Page %1 of %2, %3 in all</translation>
    </message>
</context>
<context>
    <name>EventPagingBar</name>
    <message>
        <source>First</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PrevPage</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>NextPage</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Last</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EventPlanManage</name>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion Detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out Alarm</source>
        <translation>External Alarm</translation>
    </message>
    <message>
        <source>Disk Full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Offline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATM detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATM Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATM Face</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATM Except Face</source>
        <translation>ATM Abnormal Face</translation>
    </message>
    <message>
        <source>ATM Enter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATM Leave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATM Long Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATM Except Keyboard</source>
        <translation>ATM Abnormal Keyboard</translation>
    </message>
    <message>
        <source>ATM Except Card Region</source>
        <translation>ATM Abnormal Card Slot</translation>
    </message>
    <message>
        <source>ATM Except Shield</source>
        <translation>ATM Abnormal Shield</translation>
    </message>
    <message>
        <source>Multiple Facial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tank detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tank Lie Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tank Baggage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tank Gathering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tank Fighting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tank Hijacking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forceful Push</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flame Detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSB detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSB Trail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSB Baggage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSB Lingering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSB LieDown</source>
        <translation>SSB Lie Down</translation>
    </message>
    <message>
        <source>SSB Gathering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSB Active Invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSB SUSTRAILING</source>
        <translation>SSB Suspicious Trailing</translation>
    </message>
    <message>
        <source>SSB HIJACK</source>
        <translation>SSB Hijack</translation>
    </message>
    <message>
        <source>SSB Human Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSB FIGHT</source>
        <translation>SSB Fight</translation>
    </message>
    <message>
        <source>Face detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Except Face</source>
        <translation>Abnormal Face</translation>
    </message>
    <message>
        <source>Face Known</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BZS detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BZS Cross Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BZS Cross Twoline</source>
        <translation>BZS Cross Two Lines</translation>
    </message>
    <message>
        <source>BZS Enter Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BZS_WANDER</source>
        <translation>BZS Wander</translation>
    </message>
    <message>
        <source>BZS Object Move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BZS LEGACY</source>
        <translation>BZS Left Object</translation>
    </message>
    <message>
        <source>BZS DENSITY</source>
        <translation>BZS Density</translation>
    </message>
    <message>
        <source>BZS TRAFFIC</source>
        <translation>BZS Traffic</translation>
    </message>
    <message>
        <source>BZS RETROGRADE</source>
        <translation>BZS Wrong Way</translation>
    </message>
    <message>
        <source>VQD detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VQD BLUR</source>
        <translation>VQD Blur</translation>
    </message>
    <message>
        <source>VQD COLOR</source>
        <translation>VQD Color Cast</translation>
    </message>
    <message>
        <source>VQD COVER</source>
        <translation>VQD Cover</translation>
    </message>
    <message>
        <source>VQD SHIFT</source>
        <translation>VQD Shift</translation>
    </message>
    <message>
        <source>channel not exists!</source>
        <translation>The channel does not exist!</translation>
    </message>
</context>
<context>
    <name>EventPlayWidget</name>
    <message>
        <source>Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EventRecordvideoWidget</name>
    <message>
        <source>The alarm time &quot;%1&quot; is not valid, its recording cannot be played!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>play record failed or have no record!</source>
        <translation>Playback failed or there is no recording!</translation>
    </message>
</context>
<context>
    <name>EventSheetExport</name>
    <message>
        <source>Save File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Excel Files (*.xlsx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Succeed to export!</source>
        <translation>Exported successfully!</translation>
    </message>
    <message>
        <source>Export failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EventVideoControl</name>
    <message>
        <source>The alarm time &quot;%1&quot; is not valid, its recording cannot be played!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playing at the other places, Force to start?</source>
        <translation>It is playing elsewhere. Start anyway?</translation>
    </message>
    <message>
        <source>The alarm time &quot;%1&quot; is not valid, its recording cannot be downloaded!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>play record failed or have no record!</source>
        <translation>Playback failed or there is no recording!</translation>
    </message>
</context>
<context>
    <name>EventViewWidget</name>
    <message>
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation type="unfinished">Alarm</translation>
    </message>
    <message>
        <source>Important</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notice</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportConfigWidget</name>
    <message>
        <source>Path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished">Close</translation>
    </message>
    <message>
        <source>import config</source>
        <translation>Import configuration</translation>
    </message>
    <message>
        <source>export config</source>
        <translation>Export configuration</translation>
    </message>
    <message>
        <source>Select the config file!</source>
        <translation>Select the configuration file</translation>
    </message>
    <message>
        <source>Config Files(*.cfg)</source>
        <translation>Configuration files (*.cfg)</translation>
    </message>
    <message>
        <source>the path of config file is invalid!</source>
        <translation>The path of the configuration file is invalid!</translation>
    </message>
    <message>
        <source>A passphrase for the device passwords in the archive (empty: leave them out):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The passphrase of the archive&apos;s device passwords (empty: leave them out):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passphrase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select the type of export data!</source>
        <translation>Select the kinds of data to export!</translation>
    </message>
    <message>
        <source>export successfully!</source>
        <translation>Exported successfully!</translation>
    </message>
    <message>
        <source>The device passwords were left out of the archive (no passphrase).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select the type of import data!</source>
        <translation>Select the kinds of data to import!</translation>
    </message>
    <message>
        <source>The archive does not hold every chosen kind!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>import will cover the old config and restart,continue?</source>
        <translation>The import replaces the current configuration and restarts the program. Continue?</translation>
    </message>
    <message>
        <source>Afterwards only the archive&apos;s users can log in; these can manage users: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device passwords are left out (no passphrase); enter them again afterwards.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the config file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening the device passwords...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FeaturePlaceholder</name>
    <message>
        <source>%1 is not available in this version yet.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileConfigWidget</name>
    <message>
        <source>videoBlocked:</source>
        <translation>Video blocked:</translation>
    </message>
    <message>
        <source>motionDeteced:</source>
        <translation>Motion detected:</translation>
    </message>
    <message>
        <source>videoLost:</source>
        <translation>Video lost:</translation>
    </message>
    <message>
        <source>lineBreak:</source>
        <translation>Line crossing:</translation>
    </message>
    <message>
        <source>zoneBreak:</source>
        <translation>Zone intrusion:</translation>
    </message>
    <message>
        <source>faceDetect</source>
        <translation>Face detected:</translation>
    </message>
    <message>
        <source>diskError:</source>
        <translation>Disk error:</translation>
    </message>
    <message>
        <source>outAlarm:</source>
        <translation>External alarm:</translation>
    </message>
    <message>
        <source>capturePath:</source>
        <translation>Snapshot path:</translation>
    </message>
    <message>
        <source>recordPath:</source>
        <translation>Recording path:</translation>
    </message>
    <message>
        <source>downloadPath:</source>
        <translation>Download path:</translation>
    </message>
    <message>
        <source>configPath:</source>
        <translation>Configuration path:</translation>
    </message>
    <message>
        <source>Browser</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Audition</source>
        <translation>Listen</translation>
    </message>
    <message>
        <source>Alarm Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File KeepPath</source>
        <translation>File paths</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a wav file!</source>
        <translation>Select a WAV file</translation>
    </message>
    <message>
        <source>Image Files(*.wav)</source>
        <translation>Sound files (*.wav)</translation>
    </message>
    <message>
        <source>Select a directory</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileSettings</name>
    <message>
        <source>%1 is not a readable WAV file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 is missing or cannot be written!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FinishedOperatorWidget</name>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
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
        <translation>First run, please set an administrator account</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>PassWord:</source>
        <translation>Password:</translation>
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
        <translation>The name is empty!</translation>
    </message>
    <message>
        <source>Passwords is empty!</source>
        <translation>The password is empty!</translation>
    </message>
    <message>
        <source>Passwords don&apos;t match!</source>
        <translation>Passwords don&apos;t match!</translation>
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
    <name>FreeOpenWidget</name>
    <message>
        <source>Full Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished">Close</translation>
    </message>
    <message numerus="yes">
        <source>binded %n video sources</source>
        <translation>
            <numerusform>%n video source bound</numerusform>
            <numerusform>%n video sources bound</numerusform>
        </translation>
    </message>
    <message>
        <source>Invalid tvwall data,checking please!</source>
        <translation>Invalid TV-wall data, please check it!</translation>
    </message>
    <message>
        <source>Unknow device!</source>
        <translation>Unknown device!</translation>
    </message>
</context>
<context>
    <name>GroupChannelRules</name>
    <message>
        <source>Group_</source>
        <translation>Group_</translation>
    </message>
    <message>
        <source>Empty name!</source>
        <translation>The name is empty!</translation>
    </message>
    <message>
        <source>The group name is empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The group name is repeated!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 inputs numbered 1000 or above were left out: a group holds inputs up to number 999.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GroupManageTable</name>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belong to the device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position Name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GroupSetWidget</name>
    <message>
        <source>Group Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group name: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The group could not be saved!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GroupView</name>
    <message>
        <source>Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete group, really?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuestEditWindow</name>
    <message>
        <source>Name is empty!</source>
        <translation type="unfinished">The name is empty!</translation>
    </message>
    <message>
        <source>Name is too long!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number is empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number is too long!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit is empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit is too long!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Organization is empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feature is empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The photo could not be written to %1!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The person could not be stored!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Successfull!</source>
        <translation>Add Successful!</translation>
    </message>
    <message>
        <source>Add Guest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Male</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Femal</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>Please Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passport</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Driver&apos;s license</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished">Name:</translation>
    </message>
    <message>
        <source>Gender:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Organization:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cred:</source>
        <translation>ID type:</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take Pic</source>
        <translation>Take photo</translation>
    </message>
    <message>
        <source>Picinfo:</source>
        <translation>Photo:</translation>
    </message>
    <message>
        <source>Save and Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black Person</source>
        <translation>Blacklisted</translation>
    </message>
    <message>
        <source>recing</source>
        <translation>Recognizing...</translation>
    </message>
    <message>
        <source>picture load fail!</source>
        <translation>The picture could not be loaded!</translation>
    </message>
    <message>
        <source>The face feature is longer than a person record holds!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recognition Successfull!</source>
        <translation>Recognition Successful!</translation>
    </message>
</context>
<context>
    <name>GuestInfoWindow</name>
    <message>
        <source>Organization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished">Name:</translation>
    </message>
    <message>
        <source>Gender:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuestTable</name>
    <message>
        <source>No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gender</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Female</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Male</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No select!</source>
        <translation>Nothing selected!</translation>
    </message>
    <message>
        <source>Delete?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Look Pic</source>
        <translation>View photo</translation>
    </message>
</context>
<context>
    <name>HCalendarWidget</name>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HasManageDeviceWidget</name>
    <message>
        <source>Managed Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Del Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The key can&apos;t be NULL!</source>
        <translation>The key can&apos;t be empty!</translation>
    </message>
    <message>
        <source>No match record!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HaveChosenPointTable</name>
    <message>
        <source>Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing channel %1-%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More than 12!</source>
        <translation>At most 12 channels!</translation>
    </message>
    <message>
        <source>Please select an event type!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel already exists!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please set an event type first!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select some channel!</source>
        <translation>Please select a channel!</translation>
    </message>
</context>
<context>
    <name>HistoryWidget</name>
    <message>
        <source>Select an item, please!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete it, really?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no item, retry later!</source>
        <translation>No items, try again later!</translation>
    </message>
    <message>
        <source>Clear all histories, really?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete item</source>
        <translation>Delete item</translation>
    </message>
    <message>
        <source>delete all items</source>
        <translation>Delete all items</translation>
    </message>
    <message>
        <source>Failed to clear the histories, retry later!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete the item, retry later!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeepOperatorWidget</name>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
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
    <name>LeftEventListWidget</name>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dispose Status</source>
        <translation>Handling status</translation>
    </message>
    <message>
        <source>Opinion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid page number!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LeftLogListWidget</name>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid page number!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log detail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LeftTopNameWidget</name>
    <message>
        <source>channel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LeftWindowWidget</name>
    <message>
        <source>channel not exists!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>window</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkageSetTable</name>
    <message>
        <source>LinkChannel</source>
        <translation>Linked channel</translation>
    </message>
    <message>
        <source>Live</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkageSetTableWidget</name>
    <message>
        <source>Enable Live</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing channel %1-%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkageSetWidget</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Push Slave</source>
        <translation>Push to sub-station</translation>
    </message>
    <message>
        <source>LinkTvwall</source>
        <translation>Link TV wall</translation>
    </message>
    <message>
        <source>More than 16!</source>
        <translation>At most 16 channels!</translation>
    </message>
</context>
<context>
    <name>LiveMenuModel</name>
    <message>
        <source>Quit Fullscreen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant replay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Electronic Amplification</source>
        <translation>Close digital zoom</translation>
    </message>
    <message>
        <source>Open Electronic Amplification</source>
        <translation>Digital zoom</translation>
    </message>
    <message>
        <source>Switch to Sub Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to Main Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Platform</source>
        <translation>Close PTZ</translation>
    </message>
    <message>
        <source>Open Platform</source>
        <translation>Open PTZ</translation>
    </message>
    <message>
        <source>Close Talkback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Talkback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change to Sub Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change to Main Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop All Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Current Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Platform </source>
        <translation>Open PTZ</translation>
    </message>
    <message>
        <source>Open Electronic Amplification </source>
        <translation>Digital zoom</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel Bind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel All Bind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Stream</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocalFileSaver</name>
    <message>
        <source>Save video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Video Files (*.dav)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Capture Files (*.%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A file cannot be saved over itself.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File name (saved with &quot;%1&quot; in front):</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocalInfoWidget</name>
    <message>
        <source>No find any local file!!!</source>
        <translation>No local files found!</translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a record,please!</source>
        <translation>Please select a record!</translation>
    </message>
    <message>
        <source>File is not exists!</source>
        <translation>The file does not exist!</translation>
    </message>
</context>
<context>
    <name>LocalTableWidget</name>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size(KB)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocalVideoWidget</name>
    <message>
        <source>Org Tree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Begin Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Select channel,please!</source>
        <translation>Please select a channel!</translation>
    </message>
    <message>
        <source>Setup time,please!</source>
        <translation>Please set the time!</translation>
    </message>
    <message>
        <source>Time is not a valid time!</source>
        <translation>The time is not valid!</translation>
    </message>
    <message>
        <source>End time must be greater than start time!</source>
        <translation>The end time must be later than the start time!</translation>
    </message>
</context>
<context>
    <name>LocusOperatorWidget</name>
    <message>
        <source>run locus</source>
        <translation>Run track</translation>
    </message>
    <message>
        <source>stop locus</source>
        <translation>Stop track</translation>
    </message>
    <message>
        <source>delete locus</source>
        <translation>Delete track</translation>
    </message>
</context>
<context>
    <name>LoginWindow</name>
    <message>
        <source>UserName: </source>
        <translation>User name: </translation>
    </message>
    <message>
        <source>PassWord: </source>
        <translation>Password: </translation>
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
        <translation>User %1 logged in to the system!</translation>
    </message>
    <message>
        <source>PassWord is invalid!</source>
        <translation>Password is invalid!</translation>
    </message>
    <message>
        <source>UserName is invalid!</source>
        <translation>User name is invalid!</translation>
    </message>
    <message>
        <source>Video Surveillance Client</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operator Console</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Video surveillance client</source>
        <translation>Video surveillance client</translation>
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
        <translation>User %1 logged out of the system!</translation>
    </message>
    <message>
        <source>user %1 succeed to shutdown the app!</source>
        <translation>User %1 closed the program!</translation>
    </message>
    <message>
        <source>Please select a planview!</source>
        <translation>Please select a planview!</translation>
    </message>
    <message>
        <source>No selected view!</source>
        <translation>No selected view!</translation>
    </message>
    <message>
        <source>Monitor %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading Database...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create RealMonitorWidget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create EventCenter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vistor</source>
        <translation>Visitor</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation type="unfinished">Profile</translation>
    </message>
    <message>
        <source>Event Center</source>
        <translation type="unfinished">Event Center</translation>
    </message>
    <message>
        <source>Create VerifySystem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face Search</source>
        <translation type="unfinished">Face Search</translation>
    </message>
    <message>
        <source>Face Match</source>
        <translation type="unfinished">Face Match</translation>
    </message>
    <message>
        <source>Create QueryRecordWidget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback</source>
        <translation type="unfinished">Playback</translation>
    </message>
    <message>
        <source>Sub-station</source>
        <translation>Sub-station</translation>
    </message>
    <message>
        <source>Create EventDealwithMainWidget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Handle</source>
        <translation>Event Handling</translation>
    </message>
    <message>
        <source>Plan Config</source>
        <translation type="unfinished">Plan Config</translation>
    </message>
    <message>
        <source>Create ResourceManege</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resource</source>
        <translation type="unfinished">Resource</translation>
    </message>
    <message>
        <source>Create EMap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emap</source>
        <translation type="unfinished">Emap</translation>
    </message>
    <message>
        <source>Create UserManagerTabWidget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Config</source>
        <translation type="unfinished">User Config</translation>
    </message>
    <message>
        <source>Basic Config</source>
        <translation type="unfinished">Basic Config</translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished">Version</translation>
    </message>
    <message>
        <source>Show main window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user&apos;s manual was not found:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No program to show PDF files is installed.
The user&apos;s manual is:
%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageDeviceTable</name>
    <message>
        <source>Deleting the stored alarms of the removed devices...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation type="unfinished">Alarm</translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>encoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please close the Planview first!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please close the Planevent first!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete it,really?</source>
        <translation>Delete it, really?</translation>
    </message>
    <message>
        <source>No device is selected,please select again !</source>
        <translation>No device is selected, please select again!</translation>
    </message>
    <message>
        <source>Delete Selected Devices?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>device is offline!</source>
        <translation>The device is offline!</translation>
    </message>
    <message>
        <source>Decoder configuration is not available in this version yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No support!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MatchResultWidget</name>
    <message>
        <source>Match result:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModifyCruisePoint</name>
    <message>
        <source>Name: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MonitorWidget</name>
    <message>
        <source>PTZ control is not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Haeundae</source>
        <translation>PTZ</translation>
    </message>
</context>
<context>
    <name>MyHeadViewLabel</name>
    <message>
        <source>count</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>view</source>
        <translation>View</translation>
    </message>
    <message>
        <source>start time</source>
        <translation>Start time</translation>
    </message>
    <message>
        <source>stop time</source>
        <translation>Stop time</translation>
    </message>
    <message>
        <source>task %1</source>
        <translation>Task %1</translation>
    </message>
</context>
<context>
    <name>NVDConfigWidget</name>
    <message>
        <source>refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>device config</source>
        <translation>Device configuration</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished">Close</translation>
    </message>
    <message>
        <source>online</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>managed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UnManaged</source>
        <translation>Unmanaged</translation>
    </message>
    <message>
        <source>Invalid address or port!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The TV wall of this decoder was deleted: its nodes changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>net error, time out!</source>
        <translation>Network error, timed out!</translation>
    </message>
    <message>
        <source>user or pass invalid</source>
        <translation>Invalid user name or password</translation>
    </message>
    <message>
        <source>not nvd device!</source>
        <translation>Not a decoder!</translation>
    </message>
    <message>
        <source>node exists!</source>
        <translation>The node exists already!</translation>
    </message>
    <message>
        <source>added by other!</source>
        <translation>Added by another client!</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>add failed!</source>
        <translation>Adding failed!</translation>
    </message>
    <message>
        <source>user or pass invalid!</source>
        <translation>Invalid user name or password!</translation>
    </message>
    <message>
        <source>locked!</source>
        <translation>Locked!</translation>
    </message>
</context>
<context>
    <name>NVDOperatorWidget</name>
    <message>
        <source>modify</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>unlink</source>
        <translation>Unlink</translation>
    </message>
</context>
<context>
    <name>NewRealtimeVerifyWidgetEx</name>
    <message>
        <source>Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hit Info</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewVerifyDetailWidget</name>
    <message>
        <source>Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished">Name:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yyyy-MM-dd hh:mm:ss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>similar target(%1)</source>
        <translation>Similar targets (%1)</translation>
    </message>
</context>
<context>
    <name>NewVerifyServerWidget</name>
    <message>
        <source>add server</source>
        <translation>Add server</translation>
    </message>
    <message>
        <source>Device:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ip:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished">Login</translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>check online?</source>
        <translation>Check online</translation>
    </message>
    <message>
        <source>unchanged when empty</source>
        <translation>Unchanged when empty</translation>
    </message>
    <message>
        <source>invalid field,please check!</source>
        <translation>Invalid field, please check!</translation>
    </message>
    <message>
        <source>The face server did not answer in time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok!</source>
        <translation>OK!</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>failed to add server!</source>
        <translation>Failed to add the server!</translation>
    </message>
    <message>
        <source>failed to modify server!</source>
        <translation>Failed to modify the server!</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed! (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OnlineDeviceAdder</name>
    <message>
        <source>No device is selected,please select again !</source>
        <translation>No device is selected, please select again!</translation>
    </message>
    <message>
        <source>not a master, force to add?</source>
        <translation>Not a master, add it anyway?</translation>
    </message>
    <message>
        <source>There has a same device has been added, please select again !</source>
        <translation>The same device has been added already, please select again!</translation>
    </message>
</context>
<context>
    <name>OnlineDeviceTable</name>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OnlineDeviceWidget</name>
    <message>
        <source>Online device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OperatorGroupButton</name>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OperatorToolwidget</name>
    <message>
        <source>prev day</source>
        <translation>Previous day</translation>
    </message>
    <message>
        <source>next day</source>
        <translation>Next day</translation>
    </message>
    <message>
        <source>ShiftLeft</source>
        <translation>Shift left</translation>
    </message>
    <message>
        <source>ShiftRight</source>
        <translation>Shift right</translation>
    </message>
    <message>
        <source>ZoomIn</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>ZoomOut</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marking: right-click a recording to add or delete a mark</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrgTree</name>
    <message>
        <source>The group could not be stored!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The group could not be deleted!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Child Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Del Group</source>
        <translation>Delete Group</translation>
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
        <translation>You do not have the right to do this!</translation>
    </message>
</context>
<context>
    <name>ParameterRowRules</name>
    <message>
        <source>Please choose an alarm type in row %1!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rows %1 choose the same alarm type, keep only one of them!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PermissionTree</name>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback</source>
        <translation type="unfinished">Playback</translation>
    </message>
    <message>
        <source>AlarmManage</source>
        <translation>Alarm management</translation>
    </message>
    <message>
        <source>LogSearch</source>
        <translation>Log search</translation>
    </message>
    <message>
        <source>Emap</source>
        <translation type="unfinished">Emap</translation>
    </message>
    <message>
        <source>DeviceConfig</source>
        <translation>Device configuration</translation>
    </message>
    <message>
        <source>PlanConfig</source>
        <translation>Plan configuration</translation>
    </message>
    <message>
        <source>UserManage</source>
        <translation>User management</translation>
    </message>
    <message>
        <source>VideoDownload</source>
        <translation>Video download</translation>
    </message>
    <message>
        <source>MenuRight</source>
        <translation>Menu rights</translation>
    </message>
    <message>
        <source>please select a role!</source>
        <translation>Please select a role!</translation>
    </message>
    <message>
        <source>user&apos;s rights can&apos;t greater than the role&apos;s!</source>
        <translation>A user&apos;s rights can&apos;t exceed the role&apos;s!</translation>
    </message>
</context>
<context>
    <name>PersonalInfoWidget</name>
    <message>
        <source>Name:</source>
        <translation type="unfinished">Name:</translation>
    </message>
    <message>
        <source>Sex:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Company:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Male</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Femal</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passport</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>License</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>The picture file does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is not a picture file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture file is too large.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture is too large to be shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture cannot be read.</source>
        <translation type="unfinished"></translation>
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
    <name>PlanConfigCtrlBar</name>
    <message>
        <source>View Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TvWall Task</source>
        <translation>TV-wall Tasks</translation>
    </message>
    <message>
        <source>AlarmSubscribe</source>
        <translation>Subscriptions</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Plan</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanConfigTable</name>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off/On</source>
        <translation>On/Off</translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Demo</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation type="unfinished">Alarm</translation>
    </message>
    <message>
        <source>Important</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The plan could not be switched, it stays as it was!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK to delete this item?</source>
        <translation>Delete this item?</translation>
    </message>
    <message>
        <source>The plan could not be deleted, it is kept!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select an event plan first!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to delete the selected plan?</source>
        <translation>Delete the selected plans?</translation>
    </message>
    <message numerus="yes">
        <source>%n plan(s) could not be deleted and are kept!</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlanConfigWidget</name>
    <message>
        <source>Event Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AlarmSubscribe</source>
        <translation>Subscriptions</translation>
    </message>
    <message>
        <source>TvWall Task</source>
        <translation>TV-wall Tasks</translation>
    </message>
    <message>
        <source>Plan Config</source>
        <translation type="unfinished">Plan Config</translation>
    </message>
    <message>
        <source>%1: this feature is not available in this version yet.</source>
        <translation type="unfinished">%1: this feature is not available in this version yet.</translation>
    </message>
    <message>
        <source>View Plan_</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanEventNavigation</name>
    <message>
        <source>Alarm Sources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schedule&amp;&amp;Ratings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanEventSaver</name>
    <message>
        <source>User %1 modify the eventplan config(%2)!</source>
        <translation>User %1 modified the event plan %2!</translation>
    </message>
    <message>
        <source>User %1 add new eventplanconfig(%2)!</source>
        <translation>User %1 added the event plan %2!</translation>
    </message>
    <message>
        <source>User %1 delete the eventplanconfig(%2)!</source>
        <translation>User %1 deleted the event plan %2!</translation>
    </message>
    <message>
        <source>The Event Plan name is empty,
 please input again !</source>
        <translation>The event plan name is empty,
please enter it again!</translation>
    </message>
    <message>
        <source>The Event Plan name is too long (at most 254 bytes), please shorten it!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The description is too long (at most 254 bytes), please shorten it!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Plan name already exists!</source>
        <translation>The event plan name already exists!</translation>
    </message>
    <message>
        <source>The Event Plan could not be stored, nothing was changed!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanEventSelectWidget</name>
    <message>
        <source>Event Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plaese select event type!</source>
        <translation>Please select an event type!</translation>
    </message>
    <message>
        <source>Please select</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanEventWidget</name>
    <message>
        <source>New Event Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*Plan Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Null Name-</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanNavigationWidget</name>
    <message>
        <source>Are you sure to cancel?</source>
        <translation>Do you want to cancel?</translation>
    </message>
</context>
<context>
    <name>PlanViewBar</name>
    <message>
        <source>New View Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanViewCardWidget</name>
    <message>
        <source>View name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanViewIcon</name>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disenable</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the planview?</source>
        <translation>Delete the view plan?</translation>
    </message>
</context>
<context>
    <name>PlanViewSaver</name>
    <message>
        <source>User %1 add new planview config(%2)!</source>
        <translation>User %1 added the view plan %2!</translation>
    </message>
    <message>
        <source>User %1 modify the planview config(%2)!</source>
        <translation>User %1 modified the view plan %2!</translation>
    </message>
    <message>
        <source>User %1 delete the planview config(%2)!</source>
        <translation>User %1 deleted the view plan %2!</translation>
    </message>
    <message>
        <source>The planview name is empty,
 please input again !</source>
        <translation>The view plan name is empty,
please enter it again!</translation>
    </message>
    <message>
        <source>The planview name already exists,
 please input again !</source>
        <translation>The view plan name already exists,
please enter another!</translation>
    </message>
    <message>
        <source>The planview does not bind any data !</source>
        <translation>The view plan has no bound video!</translation>
    </message>
    <message>
        <source>This planview is repeated !</source>
        <translation>This view plan exists already!</translation>
    </message>
    <message>
        <source>The planview could not be stored, nothing was changed!</source>
        <translation>The view plan could not be stored, nothing was changed!</translation>
    </message>
    <message>
        <source>The planview no longer exists!</source>
        <translation>The view plan no longer exists!</translation>
    </message>
    <message>
        <source>Empty planview name</source>
        <translation>Empty view plan name</translation>
    </message>
    <message>
        <source>Repeat planview name</source>
        <translation>View plan name in use</translation>
    </message>
    <message>
        <source>Empty bind data</source>
        <translation>Nothing bound</translation>
    </message>
    <message>
        <source>Planview repeat</source>
        <translation>View plan repeated</translation>
    </message>
</context>
<context>
    <name>PlanViewSetRight</name>
    <message>
        <source>Org Tree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanViewTable</name>
    <message>
        <source>Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bound video resources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switching interval(s)</source>
        <translation>Switching interval (s)</translation>
    </message>
    <message>
        <source>window</source>
        <translation>Window</translation>
    </message>
</context>
<context>
    <name>PlayCtrlBar</name>
    <message>
        <source>stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stepnext</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>speedsub</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>speedadd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save</source>
        <translation type="unfinished">Save</translation>
    </message>
</context>
<context>
    <name>PlayFileVideoWidget</name>
    <message>
        <source>File is not exists!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be played.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaybackWidget</name>
    <message>
        <source>Device record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The search got no answer for a minute and was ended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The search could not be sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No channels found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device is offline already...</source>
        <translation>The device is offline.</translation>
    </message>
    <message>
        <source>Choose the file to display,please!</source>
        <translation>Please choose a file to play!</translation>
    </message>
    <message>
        <source>File is not exists!</source>
        <translation>The file does not exist!</translation>
    </message>
    <message>
        <source>The file cannot be played.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not playing yet...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No records exist!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No synch target exists!</source>
        <translation>There is nothing to synchronise with!</translation>
    </message>
    <message>
        <source>Channel has no records!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a mark at first!</source>
        <translation>Please select a mark first!</translation>
    </message>
</context>
<context>
    <name>PointPatroWidget</name>
    <message>
        <source>The path %1 is cruising!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This path does not add any preset points!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset point blank</source>
        <translation>No preset</translation>
    </message>
    <message>
        <source>path%1</source>
        <translation>Path %1</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop cruising</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start cruising</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PointTable</name>
    <message>
        <source>No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PoorCtrBar</name>
    <message>
        <source>free open window</source>
        <translation>Free window</translation>
    </message>
    <message>
        <source>sync scene</source>
        <translation>Sync scene</translation>
    </message>
    <message>
        <source>save view</source>
        <translation>Save view</translation>
    </message>
    <message>
        <source>Open Polling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>back to Live</source>
        <translation>Back to live</translation>
    </message>
    <message>
        <source>Clear Scenes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub-station:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>empty tvwall</source>
        <translation>No TV wall</translation>
    </message>
    <message>
        <source>Stop Polling</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Popwindow</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name is empty!</source>
        <translation type="unfinished">The name is empty!</translation>
    </message>
</context>
<context>
    <name>PresetBook</name>
    <message>
        <source>The prepoint is empty!</source>
        <translation>The preset is empty!</translation>
    </message>
    <message>
        <source>The prepoint name is repeat, please input again!</source>
        <translation>The preset name is already used, please enter another!</translation>
    </message>
    <message>
        <source>The preset point cannot be saved!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The prepoint can&apos;t be empty, please input again!</source>
        <translation>The preset can&apos;t be empty, please enter it again!</translation>
    </message>
    <message>
        <source>The preset point has been used and can not be deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The preset point cannot be deleted!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PresetPointWidget</name>
    <message>
        <source>delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>position to</source>
        <translation>Go to preset</translation>
    </message>
    <message>
        <source>pos to preset point</source>
        <translation>Go to preset</translation>
    </message>
    <message>
        <source>setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add preset point</source>
        <translation>Add preset</translation>
    </message>
</context>
<context>
    <name>PreviewEventWidget</name>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Handle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(New Protocol)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProFileWidget</name>
    <message>
        <source>Profile</source>
        <translation type="unfinished">Profile</translation>
    </message>
    <message>
        <source>Guest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PtzBasicWidget</name>
    <message>
        <source>Step: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aperture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PtzLineScanWidget</name>
    <message>
        <source>not ptz selected!</source>
        <translation>No PTZ camera selected!</translation>
    </message>
    <message>
        <source>LeftBound</source>
        <translation>Left bound</translation>
    </message>
    <message>
        <source>RightBound</source>
        <translation>Right bound</translation>
    </message>
    <message>
        <source>StartScan</source>
        <translation>Start scan</translation>
    </message>
    <message>
        <source>StopScan</source>
        <translation>Stop scan</translation>
    </message>
</context>
<context>
    <name>PtzOperateWidget</name>
    <message>
        <source>virtual mouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>preset point</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>point patrol</source>
        <translation>Cruise paths</translation>
    </message>
    <message>
        <source>linear scan</source>
        <translation>Line scan</translation>
    </message>
    <message>
        <source>track locus</source>
        <translation>Tracks</translation>
    </message>
    <message>
        <source>mouse simulate</source>
        <translation>Virtual mouse</translation>
    </message>
</context>
<context>
    <name>PushChannelTable</name>
    <message>
        <source>linkchannel</source>
        <translation>Linked channel</translation>
    </message>
    <message>
        <source>live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>alarm push</source>
        <translation>Alarm push</translation>
    </message>
    <message>
        <source>operator</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Enable Live</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PushDetails</name>
    <message>
        <source>Event Plan:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Channel:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event Details</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PushTargetDialog</name>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PushTargetTable</name>
    <message>
        <source>Operator</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>existed!</source>
        <translation>Exists already!</translation>
    </message>
</context>
<context>
    <name>PushVideoWindow</name>
    <message>
        <source>Close</source>
        <translation type="unfinished">Close</translation>
    </message>
</context>
<context>
    <name>QueryRecordWidget</name>
    <message>
        <source>Playback</source>
        <translation type="unfinished">Playback</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished">Close</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished">Restore</translation>
    </message>
    <message>
        <source>Max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return</source>
        <translation type="unfinished">Return</translation>
    </message>
</context>
<context>
    <name>RealCtrlBar</name>
    <message>
        <source>Local</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video-wall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full window</source>
        <translation>Full window</translation>
    </message>
    <message>
        <source>Original size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Viewer</source>
        <translation>Save view</translation>
    </message>
    <message>
        <source>Open Polling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>synch play</source>
        <translation>Synchronised play</translation>
    </message>
    <message>
        <source>Decelerate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accelerate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom cut</source>
        <translation>Custom split</translation>
    </message>
    <message>
        <source>Quit Fullscreen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Polling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1cut</source>
        <translation>1 window</translation>
    </message>
    <message>
        <source>4cut</source>
        <translation>4 windows</translation>
    </message>
    <message>
        <source>6cut</source>
        <translation>6 windows</translation>
    </message>
    <message>
        <source>8cut</source>
        <translation>8 windows</translation>
    </message>
    <message>
        <source>9cut</source>
        <translation>9 windows</translation>
    </message>
    <message>
        <source>16cut</source>
        <translation>16 windows</translation>
    </message>
    <message>
        <source>25cut</source>
        <translation>25 windows</translation>
    </message>
    <message>
        <source>36cut</source>
        <translation>36 windows</translation>
    </message>
    <message>
        <source>64cut</source>
        <translation>64 windows</translation>
    </message>
</context>
<context>
    <name>RealMonitorWidget</name>
    <message>
        <source>Monitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished">Close</translation>
    </message>
    <message>
        <source>Max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return</source>
        <translation type="unfinished">Return</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished">Restore</translation>
    </message>
</context>
<context>
    <name>RealTimeMonitor</name>
    <message>
        <source>Video-wall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return</source>
        <translation type="unfinished">Return</translation>
    </message>
    <message>
        <source>View Plan_</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The view could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The view name can&apos;t be empty,
 please input again!</source>
        <translation>The view name can&apos;t be empty,
please enter it again!</translation>
    </message>
    <message>
        <source>The view name is repeated,
 please input again!</source>
        <translation>The view name exists already,
please enter another!</translation>
    </message>
    <message>
        <source>The planview does not bind any data !</source>
        <translation>The view has no bound video!</translation>
    </message>
</context>
<context>
    <name>RealTimeScreen</name>
    <message>
        <source>Main: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished">Close</translation>
    </message>
    <message>
        <source>Max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Talkback is already open, can&apos;t turn on the talk,Please shut off the original voice intercom!</source>
        <translation>Talk-back is already open and cannot be turned on again. Please end the current talk-back first!</translation>
    </message>
    <message>
        <source>The Talkback is already open, can&apos;t turn on the talk,                           Please shut off the original voice intercom!</source>
        <translation>Talk-back is already open and cannot be turned on again. Please end the current talk-back first!</translation>
    </message>
    <message>
        <source>The Talkback is already open, can&apos;t turn on the audio!</source>
        <translation>Talk-back is already open; the sound cannot be turned on!</translation>
    </message>
</context>
<context>
    <name>RealVideoWidget</name>
    <message>
        <source>point</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play by Sub Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The key can&apos;t be NULL!</source>
        <translation>The key can&apos;t be empty!</translation>
    </message>
    <message>
        <source>Change to Main Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change to Sub Stream</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RefuseAccessWidget</name>
    <message>
        <source>Refuse Pass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refuse Reason:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RegisterIcon</name>
    <message>
        <source>Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RemoteConfigDialog</name>
    <message>
        <source>Remote Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote configuration of this device is done with the device&apos;s own configuration tool.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address: %1
Port: %2
User: %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResourceInGroup</name>
    <message>
        <source>resource</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResourceManege</name>
    <message>
        <source>Resource Management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished">Close</translation>
    </message>
    <message>
        <source>Max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return</source>
        <translation type="unfinished">Return</translation>
    </message>
    <message>
        <source>Device Manage</source>
        <translation>Device Management</translation>
    </message>
    <message>
        <source>Group Manage</source>
        <translation>Group Management</translation>
    </message>
    <message>
        <source>TV wall configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TV Wall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Face comparison configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare Manage</source>
        <translation>Face Comparison</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished">Restore</translation>
    </message>
</context>
<context>
    <name>RightConfigWidget</name>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>(config the libraries,please!)</source>
        <translation>(Please configure the libraries!)</translation>
    </message>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>total resource: %1 way     free: %2/%3 way</source>
        <translation>Total: %1 channels     free: %2/%3 channels</translation>
    </message>
    <message>
        <source>The face server did not answer in time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select a server,please!</source>
        <translation>Please select a server!</translation>
    </message>
    <message>
        <source>select a channel,please!</source>
        <translation>Please select a channel!</translation>
    </message>
    <message>
        <source>select an item,please!</source>
        <translation>Please select an item!</translation>
    </message>
    <message>
        <source>to delete,realy?</source>
        <translation>Delete, really?</translation>
    </message>
    <message>
        <source>config the libraries,please!</source>
        <translation>Please configure the libraries!</translation>
    </message>
    <message>
        <source>failed to add device to server!</source>
        <translation>Failed to add the device to the server!</translation>
    </message>
</context>
<context>
    <name>RightEventTypeWidget</name>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Receipt</source>
        <translation>Not received</translation>
    </message>
    <message>
        <source>Alarm Receipt</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>Disposed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User logout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit app</source>
        <translation>Exit program</translation>
    </message>
    <message>
        <source>download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>PTZ control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plan config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run event</source>
        <translation>Running events</translation>
    </message>
    <message>
        <source>Oporate event</source>
        <translation>Operation events</translation>
    </message>
    <message>
        <source>Begin time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dispose Status:</source>
        <translation>Handling status:</translation>
    </message>
    <message>
        <source>System:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time is not a valid time!</source>
        <translation>The time is not valid!</translation>
    </message>
    <message>
        <source>End time must be greater than or equal to start time!</source>
        <translation>The end time must not be earlier than the start time!</translation>
    </message>
    <message>
        <source>Select channel,please!</source>
        <translation>Please select a channel!</translation>
    </message>
    <message>
        <source>The key can&apos;t be NULL!</source>
        <translation type="unfinished">The key can&apos;t be empty!</translation>
    </message>
</context>
<context>
    <name>RoleAddWidget</name>
    <message>
        <source>Role Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RoleName:</source>
        <translation>Role name:</translation>
    </message>
    <message>
        <source>Succeed to add new role!</source>
        <translation>Role added successfully!</translation>
    </message>
    <message>
        <source>Role modied successfully!</source>
        <translation>Role modified successfully!</translation>
    </message>
    <message>
        <source>Role&apos;s name can&apos;t be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t contains special characters!</source>
        <translation>Special characters are not allowed!</translation>
    </message>
    <message>
        <source>role exists already!</source>
        <translation>The role exists already!</translation>
    </message>
    <message>
        <source>Role&apos;s privileges can&apos;t be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At least one user must keep the UserManage right!</source>
        <translation>At least one user must keep the User management right!</translation>
    </message>
    <message>
        <source>Failed to save the role!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RoleManagerWidget</name>
    <message>
        <source>RoleName</source>
        <translation>Role name</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>AddRole</source>
        <translation>Add role</translation>
    </message>
    <message>
        <source>Add Role</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default role can&apos;t be deleted!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t delete a role which holds a user accout!</source>
        <translation>A role that has user accounts can&apos;t be deleted!</translation>
    </message>
    <message>
        <source>Delete this role,reallly?</source>
        <translation>Delete this role, really?</translation>
    </message>
    <message>
        <source>Succeed to delete this role!</source>
        <translation>Role deleted successfully!</translation>
    </message>
    <message>
        <source>Failed to delete this role!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RotateWidget</name>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchServerCheck</name>
    <message>
        <source>the server is not logged in!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchWaitBox</name>
    <message>
        <source>The server did not answer in time!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectTimeWidget</name>
    <message>
        <source>note:must be 15</source>
        <translation>Note: the minutes must be a multiple of 15</translation>
    </message>
    <message>
        <source>all day:</source>
        <translation>All day:</translation>
    </message>
    <message>
        <source>Period </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all week</source>
        <translation>All week</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tues</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fri</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sun</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>,Begin time must less than end time!</source>
        <translation>, the start time must be earlier than the end time!</translation>
    </message>
</context>
<context>
    <name>ServerSelector</name>
    <message>
        <source>select</source>
        <translation>Select</translation>
    </message>
</context>
<context>
    <name>SettingsSave</name>
    <message>
        <source>Click &quot;Yes&quot; to restart the program and apply the configuration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings could not be written!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SheetExporter</name>
    <message>
        <source>No file name given.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The exporter cannot be started: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The exporter did not finish.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The exporter stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n text(s) longer than a cell can hold were cut short.</source>
        <translation>
            <numerusform>%n text longer than a cell can hold was cut short.</numerusform>
            <numerusform>%n texts longer than a cell can hold were cut short.</numerusform>
        </translation>
    </message>
    <message>
        <source>The workbook cannot be written in the chosen folder.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SingleCtrlBar</name>
    <message>
        <source>PTZ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant replay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RectZoom</source>
        <translation>Zoom to area</translation>
    </message>
    <message>
        <source>Talk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SingleDetailWidget</name>
    <message>
        <source>Name:</source>
        <translation type="unfinished">Name:</translation>
    </message>
</context>
<context>
    <name>SingleParameter</name>
    <message>
        <source>AlarmType:</source>
        <translation>Alarm type:</translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SingleScreen</name>
    <message>
        <source>No record found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No answer from the device!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device is not online; the video cannot be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to open the video.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SkinChooseWidget</name>
    <message>
        <source>select skin</source>
        <translation>Select skin</translation>
    </message>
    <message>
        <source>custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>default skin %1</source>
        <translation>Default skin %1</translation>
    </message>
    <message>
        <source>custom skin %1</source>
        <translation>Custom skin %1</translation>
    </message>
    <message>
        <source>select a file</source>
        <translation>Select a file</translation>
    </message>
    <message>
        <source>a skin picture of this name exists already!</source>
        <translation>A skin picture of this name exists already!</translation>
    </message>
    <message>
        <source>failed to copy file!</source>
        <translation>Failed to copy the file!</translation>
    </message>
    <message>
        <source>failed to open file!</source>
        <translation>Failed to open the file!</translation>
    </message>
    <message>
        <source>failed to save the skin!</source>
        <translation>Failed to save the skin!</translation>
    </message>
    <message>
        <source>select a custom skin!</source>
        <translation>Select a custom skin!</translation>
    </message>
</context>
<context>
    <name>SlaveChannel</name>
    <message>
        <source>%1 channels numbered 1000 or above were left out: a sub-station relates channels up to number 999.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlaveInfo</name>
    <message>
        <source>Invalid name!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid IP!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Port!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid user name!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password is too long!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remark is too long!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub-station Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UserName:</source>
        <translation type="unfinished">User name:</translation>
    </message>
    <message>
        <source>PassWord:</source>
        <translation type="unfinished">Password:</translation>
    </message>
    <message>
        <source>Remark:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signin device</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>Unchanged unless typed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>login successful!</source>
        <translation>Login successful!</translation>
    </message>
    <message>
        <source>Sign in again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong passwd</source>
        <translation>Wrong password</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device is locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join the blacklist</source>
        <translation>Blacklisted</translation>
    </message>
    <message>
        <source>System busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlaveListTable</name>
    <message>
        <source>SlaveName</source>
        <translation>Sub-station name</translation>
    </message>
</context>
<context>
    <name>SlaveManage</name>
    <message>
        <source>A sub-station takes at most %1 related channels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The address, user name or password of the device &quot;%1&quot; is too long for a sub-station.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown channel %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub-station &quot;%1&quot;: the user &quot;%2&quot; could not be added.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub-station &quot;%1&quot;: the user &quot;%2&quot; could not be deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub-station &quot;%1&quot;: the related channels could not be sent.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlaveSelectWidget</name>
    <message>
        <source>Sub-station Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub-station:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlaveSet</name>
    <message>
        <source>Device config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Related channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Manage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel is empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sub-station could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlaveSetAddUserWidget</name>
    <message>
        <source>Invalid Name!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid PassWord!</source>
        <translation>Invalid password!</translation>
    </message>
    <message>
        <source>Remark is too long!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unchanged unless typed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UserName:</source>
        <translation type="unfinished">User name:</translation>
    </message>
    <message>
        <source>PassWd:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Right:</source>
        <translation>Rights:</translation>
    </message>
    <message>
        <source>Remark:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu Right</source>
        <translation>Menu rights</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PlayBack</source>
        <translation>Playback</translation>
    </message>
    <message>
        <source>AlarmManage</source>
        <translation>Alarm management</translation>
    </message>
    <message>
        <source>LogFind</source>
        <translation>Log search</translation>
    </message>
    <message>
        <source>Remote</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user name exists already!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlaveSetChannelTable</name>
    <message>
        <source>Related Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlaveSetUser</name>
    <message>
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Add User</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlaveTable</name>
    <message>
        <source>OnLine</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>Offline/Wrong passwd</source>
        <translation>Offline/Wrong password</translation>
    </message>
    <message>
        <source>Offline/Timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline/Device is locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline/Join the blacklist</source>
        <translation>Offline/Blacklisted</translation>
    </message>
    <message>
        <source>Offline/System busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OffLine</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>ALL</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Sub-station Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>The sub-station could not be deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub-station Config</source>
        <translation type="unfinished">Sub-station Config</translation>
    </message>
</context>
<context>
    <name>SlaveUi</name>
    <message>
        <source>Sub-station Config</source>
        <translation type="unfinished">Sub-station Config</translation>
    </message>
    <message>
        <source>Sub-station</source>
        <translation type="unfinished">Sub-station</translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the checked sub-stations?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SourceInTypeButton</name>
    <message>
        <source>picture</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>video</source>
        <translation>Video</translation>
    </message>
</context>
<context>
    <name>SpinBox</name>
    <message>
        <source>Time(S)</source>
        <translation type="unfinished">Time (s)</translation>
    </message>
</context>
<context>
    <name>SplitViewWidget</name>
    <message>
        <source>enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>disable</source>
        <translation>Disable</translation>
    </message>
    <message>
        <source>Delete the TvWall?</source>
        <translation>Delete the TV wall?</translation>
    </message>
</context>
<context>
    <name>StartupSteps</name>
    <message>
        <source>%1 is damaged or cannot be read, and could not be moved aside. It is kept as it is; its contents are not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is damaged or cannot be read. It was kept as %2; %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data folder cannot be used (%1). The client stops.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a new, empty store is used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the default settings are used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user store %1 is damaged or cannot be read. It has been kept as it is.
Move it aside and start with a new, empty user store? Choose No to quit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user store %1 could not be moved aside. It is kept as it is; the client stops.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user store %1 cannot be read. It is kept as it is; the client stops.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The back end could not be started; devices cannot be reached. The log tells why.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The back end could not be started; devices cannot be reached. Check the site file %1; the log tells why.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The store %1 was written by an earlier version and is being prepared for quick searches. This is done once; with millions of records it takes some minutes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The store %1 could not be prepared for quick searches (%2). It is kept and used as it is; searching it can be slow.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StoreCustomSplitStorage</name>
    <message>
        <source>The split store could not be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The view store could not be written.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StoreReplace</name>
    <message>
        <source>The import failed; the old configuration was put back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be copied!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An interrupted import left a journal (%1) that cannot be read. The stores were left as they are; check them before going on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An import of the configuration was interrupted. The configuration as it was before the import is kept; import again if it is still wanted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An import of the configuration was interrupted after its files were in place. It was completed; the imported configuration is used.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemSetupTabWidget</name>
    <message>
        <source>Basic Config</source>
        <translation type="unfinished">Basic Config</translation>
    </message>
    <message>
        <source>File Config</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabWidget</name>
    <message>
        <source>import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>export</source>
        <translation>Export</translation>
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
        <translation>Event Handling</translation>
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
        <translation>Visitor</translation>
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
        <translation>Maximize</translation>
    </message>
    <message>
        <source>change skin</source>
        <translation>Change skin</translation>
    </message>
    <message>
        <source>change user</source>
        <translation>Change user</translation>
    </message>
    <message>
        <source>lock screen</source>
        <translation>Lock screen</translation>
    </message>
    <message>
        <source>help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>minimize</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TrackLocusWidget</name>
    <message>
        <source>no ptz selected!</source>
        <translation>No PTZ camera selected!</translation>
    </message>
    <message>
        <source>The track cannot be saved!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>record start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>record stop</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TranslateWidget</name>
    <message>
        <source>detail</source>
        <translation>Detail</translation>
    </message>
</context>
<context>
    <name>TvWallCfg</name>
    <message>
        <source>The decoder %1 did not take the TV wall (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to cancel?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvWallListTable</name>
    <message>
        <source>TvName</source>
        <translation>TV wall</translation>
    </message>
    <message>
        <source>TimeElaspe</source>
        <translation>Dwell time</translation>
    </message>
</context>
<context>
    <name>TvWallRichScreen</name>
    <message>
        <source>Row:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Col:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>joint screen</source>
        <translation>Join screens</translation>
    </message>
    <message>
        <source>unjoint screen</source>
        <translation>Split joined screens</translation>
    </message>
    <message>
        <source>unbind decoder!</source>
        <translation>No decoder bound!</translation>
    </message>
    <message>
        <source>unsupported operation!</source>
        <translation>Unsupported operation!</translation>
    </message>
    <message>
        <source>unsupported operation between the decoders!</source>
        <translation>Unsupported operation between decoders!</translation>
    </message>
    <message>
        <source>clear current bind</source>
        <translation>Clear this binding</translation>
    </message>
    <message>
        <source>clear all bind</source>
        <translation>Clear all bindings</translation>
    </message>
</context>
<context>
    <name>TvWallSelectWidget</name>
    <message>
        <source>TvSelect</source>
        <translation>TV-wall selection</translation>
    </message>
    <message>
        <source>Select TvWall:</source>
        <translation>TV wall:</translation>
    </message>
    <message>
        <source>Elapse Time:</source>
        <translation>Dwell time:</translation>
    </message>
    <message>
        <source>The elapse time is a whole number of seconds from 1 to 3600.</source>
        <translation>The dwell time is a whole number of seconds from 1 to 3600.</translation>
    </message>
</context>
<context>
    <name>TvWallSmallScreen</name>
    <message>
        <source>Unbound Decoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid operator!</source>
        <translation>Invalid operation!</translation>
    </message>
    <message>
        <source>Diffrent nvd master!</source>
        <translation>Different decoder master!</translation>
    </message>
    <message>
        <source>Repeat bind!</source>
        <translation>Already bound!</translation>
    </message>
    <message>
        <source>Geting information</source>
        <translation>Getting information</translation>
    </message>
    <message>
        <source>Decoder losing</source>
        <translation>Decoder lost</translation>
    </message>
</context>
<context>
    <name>TvWallSourceBindTable</name>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time(S)</source>
        <translation type="unfinished">Time (s)</translation>
    </message>
    <message>
        <source>Stream Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Main</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvWallSteps</name>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no decode!</source>
        <translation>No decoder!</translation>
    </message>
</context>
<context>
    <name>TvWallTaskBlock</name>
    <message>
        <source>view %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The view &quot;%1&quot; has more than %2 windows on a screen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A window of the view &quot;%1&quot; has more than %2 sources.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The address or login of device %1 in the view &quot;%2&quot; is too long for the decoder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory for the weekly task plan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The view &quot;%1&quot; has more than %2 screen layouts.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvWallTaskCopyWidget</name>
    <message>
        <source>Task %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>copy task</source>
        <translation>Copy task</translation>
    </message>
    <message>
        <source>source task:</source>
        <translation>Source task:</translation>
    </message>
    <message>
        <source>target task:</source>
        <translation>Target task:</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation type="unfinished">Cancel</translation>
    </message>
    <message>
        <source>save</source>
        <translation type="unfinished">Save</translation>
    </message>
</context>
<context>
    <name>TvWallTaskPlanWidget</name>
    <message>
        <source>copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>clear all</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>save</source>
        <translation type="unfinished">Save</translation>
    </message>
    <message>
        <source>select tvwall:</source>
        <translation>TV wall:</translation>
    </message>
    <message>
        <source>select screen:</source>
        <translation>Screen:</translation>
    </message>
    <message>
        <source>task table</source>
        <translation>Task table</translation>
    </message>
    <message>
        <source>select screen</source>
        <translation>Select a screen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The task file PLAN.xml could not be written or read; the table shows the stored tasks.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VirtualScreen are empty!</source>
        <translation>There are no virtual screens!</translation>
    </message>
    <message>
        <source>The task plans are still being saved; wait for the decoder&apos;s answer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory to read the screen&apos;s scene.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The decoder did not answer within 30 seconds: the task plans were not saved on it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The decoder did not report the screen&apos;s scene: the task plans were not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save tvwall task plans failed!</source>
        <translation>Saving the TV-wall task plans failed!</translation>
    </message>
    <message>
        <source>The week has no task: the decoder&apos;s task plan was cleared.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>save tvwall task plans successfully!</source>
        <translation>TV-wall task plans saved successfully!</translation>
    </message>
    <message>
        <source>The task plans were not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The task plans could not be stored.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvWallTaskTable</name>
    <message>
        <source>clear the day</source>
        <translation>Clear the day</translation>
    </message>
    <message>
        <source>stop time must greater than start time!</source>
        <translation>The stop time must be later than the start time!</translation>
    </message>
</context>
<context>
    <name>TvWallTaskTableDelegate</name>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvWallTaskTableModel</name>
    <message>
        <source>Unknown View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Friday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvWallViewScreen</name>
    <message>
        <source>not support opening window!</source>
        <translation>Opening windows is not supported!</translation>
    </message>
    <message>
        <source>window splitting...</source>
        <translation>Splitting windows...</translation>
    </message>
    <message>
        <source>Unmatch TvWall structure, reconfig please!</source>
        <translation>The TV-wall structure does not match, please configure it again!</translation>
    </message>
    <message>
        <source>Unbound Decoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>window split failed!!!</source>
        <translation>The window split failed!</translation>
    </message>
    <message>
        <source>None Decode Binded!</source>
        <translation>No decoder bound!</translation>
    </message>
    <message>
        <source>None VirtualScreen Selected!</source>
        <translation>No virtual screen selected!</translation>
    </message>
    <message>
        <source>Please select a planview!</source>
        <translation>Please select a view plan!</translation>
    </message>
    <message>
        <source>No selected view!</source>
        <translation>No view selected!</translation>
    </message>
    <message>
        <source>Window split error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5514 start plan failed!</source>
        <translation>Starting the plan failed (5514)!</translation>
    </message>
    <message>
        <source>Unbound Decoder!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Plan_</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The view name can&apos;t be empty,
 please input again!</source>
        <translation>The view name can&apos;t be empty,
please enter it again!</translation>
    </message>
    <message>
        <source>The view name is repeated,
 please input again!</source>
        <translation>The view name exists already,
please enter another!</translation>
    </message>
</context>
<context>
    <name>TvWallWizard</name>
    <message>
        <source>Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tvwall name:</source>
        <translation>TV-wall name:</translation>
    </message>
    <message>
        <source>note:</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>decoding bind</source>
        <translation>Decoder binding</translation>
    </message>
    <message>
        <source>tvwall combine</source>
        <translation>Screen joining</translation>
    </message>
    <message>
        <source>Name is empty!</source>
        <translation type="unfinished">The name is empty!</translation>
    </message>
    <message>
        <source>The name or the note is too long!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>name exist already!</source>
        <translation>The name exists already!</translation>
    </message>
    <message>
        <source>The wall has more virtual screens or outputs than the decoder takes!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The TV wall could not be saved!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserAddWidget</name>
    <message>
        <source>User Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Role:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiplex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unchanged</source>
        <translation>Unchanged</translation>
    </message>
    <message>
        <source>Choose Role:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user added successfully!</source>
        <translation>User added successfully!</translation>
    </message>
    <message>
        <source>user modified successfully!</source>
        <translation>User modified successfully!</translation>
    </message>
    <message>
        <source>Username can&apos;t be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t contains special characters!</source>
        <translation>Special characters are not allowed!</translation>
    </message>
    <message>
        <source>user exists already!</source>
        <translation>The user exists already!</translation>
    </message>
    <message>
        <source>Password can&apos;t be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwords don&apos;t match!</source>
        <translation type="unfinished">Passwords don&apos;t match!</translation>
    </message>
    <message>
        <source>The password is longer than 63 bytes!</source>
        <translation type="unfinished">The password is longer than 63 bytes!</translation>
    </message>
    <message>
        <source>At least one user must keep the UserManage right!</source>
        <translation>At least one user must keep the User management right!</translation>
    </message>
    <message>
        <source>Failed to add user, perhaps repeat!</source>
        <translation>Failed to add the user, the name may exist already!</translation>
    </message>
    <message>
        <source>Failed to update user!</source>
        <translation>Failed to update the user!</translation>
    </message>
</context>
<context>
    <name>UserManagerTabWidget</name>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Role</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Manage</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserManagerWidget</name>
    <message>
        <source>UserName</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>Role</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>AddUser</source>
        <translation>Add user</translation>
    </message>
    <message>
        <source>Add User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>online</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>System manager can&apos;t delete!</source>
        <translation>The system manager can&apos;t be deleted!</translation>
    </message>
    <message>
        <source>You can&apos;t delete the account you are logged in with!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At least one user must keep the UserManage right!</source>
        <translation>At least one user must keep the User management right!</translation>
    </message>
    <message>
        <source>To delete this user, really?</source>
        <translation>Delete this user, really?</translation>
    </message>
    <message>
        <source>Succeed to delete this user!</source>
        <translation>User deleted successfully!</translation>
    </message>
    <message>
        <source>Failed to delete this user!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerificationTabDialog</name>
    <message>
        <source>picture</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>history</source>
        <translation>History</translation>
    </message>
</context>
<context>
    <name>VerifyAlarmLabelWidget</name>
    <message>
        <source>known</source>
        <translation>Known</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>Unknown</translation>
    </message>
</context>
<context>
    <name>VerifyHistorySearchWidget</name>
    <message>
        <source>start time:</source>
        <translation>Start time:</translation>
    </message>
    <message>
        <source>stop time:</source>
        <translation>Stop time:</translation>
    </message>
    <message>
        <source>keyword:</source>
        <translation>Keyword:</translation>
    </message>
    <message>
        <source>device:</source>
        <translation>Device:</translation>
    </message>
    <message>
        <source>search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>prev page</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>next page</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>stop time should not less than start time!</source>
        <translation>The stop time must not be earlier than the start time!</translation>
    </message>
    <message>
        <source>select a server,please!</source>
        <translation>Please select a server!</translation>
    </message>
    <message>
        <source>no result found!</source>
        <translation>No result found!</translation>
    </message>
    <message>
        <source>total %1</source>
        <translation>Total %1 pages</translation>
    </message>
    <message>
        <source>current %1</source>
        <translation>Page %1</translation>
    </message>
</context>
<context>
    <name>VerifyPicCompareWidget</name>
    <message>
        <source>picture:</source>
        <translation>Picture:</translation>
    </message>
    <message>
        <source>server:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>threshold:</source>
        <translation>Threshold:</translation>
    </message>
    <message>
        <source>compare result</source>
        <translation>Comparison result</translation>
    </message>
    <message>
        <source>upload</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Image Files(*.bmp *.jpg *.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select a server,please!</source>
        <translation>Please select a server!</translation>
    </message>
    <message>
        <source>select a picture,please!</source>
        <translation>Please select a picture!</translation>
    </message>
    <message>
        <source>no result found!</source>
        <translation>No result found!</translation>
    </message>
</context>
<context>
    <name>VerifyRealtimeWidget</name>
    <message>
        <source>Face Match</source>
        <translation type="unfinished">Face Match</translation>
    </message>
</context>
<context>
    <name>VerifyResultItemDelegate</name>
    <message>
        <source>name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>address:</source>
        <translation>Address:</translation>
    </message>
</context>
<context>
    <name>VerifySearchDetailWidget</name>
    <message>
        <source>Compare detail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished">Close</translation>
    </message>
    <message>
        <source>captured pic</source>
        <translation>Captured picture</translation>
    </message>
    <message>
        <source>library face</source>
        <translation>Library face</translation>
    </message>
    <message>
        <source>name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>address:</source>
        <translation>Address:</translation>
    </message>
</context>
<context>
    <name>VerifyServerManagerWidget</name>
    <message>
        <source>delete selected</source>
        <translation>Delete selected</translation>
    </message>
    <message>
        <source>add server</source>
        <translation>Add server</translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ip</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>online</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>failed to delete server %1!</source>
        <translation>Failed to delete the server %1!</translation>
    </message>
    <message>
        <source>check a record,please!</source>
        <translation>Please tick a record!</translation>
    </message>
    <message>
        <source>to delete this record,really?</source>
        <translation>Delete this record, really?</translation>
    </message>
</context>
<context>
    <name>VerifySystemWidget</name>
    <message>
        <source>Face Match Search</source>
        <translation type="unfinished">Face Match Search</translation>
    </message>
</context>
<context>
    <name>VersionWidget</name>
    <message>
        <source>Version Info</source>
        <translation type="unfinished">Version Info</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoDisplayWidget</name>
    <message>
        <source>Live video of an alarm&apos;s channel is shown here once alarm handling is installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An alarm&apos;s recording is shown here once alarm handling is installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>close</source>
        <translation type="unfinished">Close</translation>
    </message>
</context>
<context>
    <name>VideoDownloadWidget</name>
    <message>
        <source>downloading</source>
        <translation>Downloading</translation>
    </message>
    <message>
        <source>downloaded</source>
        <translation>Downloaded</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished">Close</translation>
    </message>
    <message>
        <source>The device did not start the download %1; it waits in the queue.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoKeepToWidget</name>
    <message>
        <source>clean all</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>total %1</source>
        <translation>Total %1</translation>
    </message>
    <message>
        <source>complete downloaded</source>
        <translation>Completed downloads</translation>
    </message>
    <message>
        <source>File is not a video!</source>
        <translation>The file is not a video!</translation>
    </message>
    <message>
        <source>File is not exists!</source>
        <translation>The file does not exist!</translation>
    </message>
</context>
<context>
    <name>VirtualScreen</name>
    <message>
        <source>Unknow device!</source>
        <translation>Unknown device!</translation>
    </message>
    <message>
        <source>timeout</source>
        <translation>Timed out</translation>
    </message>
    <message>
        <source>Geting information</source>
        <translation>Getting information</translation>
    </message>
    <message>
        <source>Unbound Decoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The decoder did not answer; the window split was not confirmed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No window in this scene!</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>binded %n video sources</source>
        <translation>
            <numerusform>%n video source bound</numerusform>
            <numerusform>%n video sources bound</numerusform>
        </translation>
    </message>
    <message>
        <source>Please bind a decoder first!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable operate this window!</source>
        <translation>This window can&apos;t be operated!</translation>
    </message>
    <message>
        <source>window splitting...</source>
        <translation>Splitting windows...</translation>
    </message>
    <message>
        <source>Fetching information,please wait operation.</source>
        <translation>Fetching information, please wait.</translation>
    </message>
    <message>
        <source>open window ON!</source>
        <translation>Window opened!</translation>
    </message>
    <message>
        <source>open window OFF!</source>
        <translation>Window closed!</translation>
    </message>
    <message>
        <source>open window failed!</source>
        <translation>Opening the window failed!</translation>
    </message>
    <message>
        <source>close window failed!</source>
        <translation>Closing the window failed!</translation>
    </message>
    <message>
        <source>move window failed!</source>
        <translation>Moving the window failed!</translation>
    </message>
    <message>
        <source>No support custom split planView!</source>
        <translation>View plans with a custom split are not supported!</translation>
    </message>
    <message>
        <source>The view could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop All Play</source>
        <translation>Stop all playing</translation>
    </message>
    <message>
        <source>Stop Current Play</source>
        <translation>Stop this playing</translation>
    </message>
    <message>
        <source>Please split window first!</source>
        <translation>Please split the window first!</translation>
    </message>
</context>
<context>
    <name>VisitorCaptureWidget</name>
    <message>
        <source>Capture:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Type:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VisitorCtrlBar</name>
    <message>
        <source>Access registration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access record</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VisitorLogingQueryWidget</name>
    <message>
        <source>AutoRecog</source>
        <translation>Auto recognition</translation>
    </message>
    <message>
        <source>ManuRecog</source>
        <translation>Manual recognition</translation>
    </message>
    <message>
        <source>OutsideVisitor</source>
        <translation>Outside visitor</translation>
    </message>
    <message>
        <source>RejectVisit</source>
        <translation>Visit refused</translation>
    </message>
    <message>
        <source>OutsideVistor</source>
        <translation>Outside visitor</translation>
    </message>
    <message>
        <source>RejectPass</source>
        <translation>Pass refused</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record query:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished">Name:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current page:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total pages:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Query</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>goto</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>First page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prev page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid page num!</source>
        <translation>Invalid page number!</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Excel Files (*.xlsx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Succeed to export!</source>
        <translation>Exported successfully!</translation>
    </message>
    <message>
        <source>Could not write the workbook %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The visit log could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VisitorRegisterWidget</name>
    <message>
        <source>Go out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No pass,please manually release!</source>
        <translation>No pass, please release manually!</translation>
    </message>
    <message>
        <source>No record was found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>similarity:%%1</source>
        <translation>similarity: %1%</translation>
    </message>
    <message>
        <source>BLACK!</source>
        <translation>Blacklisted!</translation>
    </message>
    <message>
        <source>Audit through, please release!</source>
        <translation>Approved, please release!</translation>
    </message>
    <message>
        <source>The visit could not be recorded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No door to open: no door device is set and no capture is shown.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VisitorSystemWidget</name>
    <message>
        <source>Visitor</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowBindSwitch</name>
    <message>
        <source>Bind Details</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WorkThread</name>
    <message>
        <source>Cannot read file %1:
%2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write file %1:
%2.</source>
        <translation></translation>
    </message>
</context>
<context>
    <name>ZMessageBox</name>
    <message>
        <source>delete linked info</source>
        <translation>Delete linked information</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZTurnPage</name>
    <message>
        <source>Pre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>jtMoveItem</name>
    <message>
        <source>Rotate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lockscreen</name>
    <message>
        <source>UserName:</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>PassWord:</source>
        <translation>Password:</translation>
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
        <translation>User name and/or password are invalid. Please try again.</translation>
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
        <translation>Another instance of the program is already running. Wait until it finishes or close it.</translation>
    </message>
</context>
</TS>
